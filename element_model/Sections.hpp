/*
 * Declares the section interfaces, their card-built implementations and the manager that stores
 * them by id. PipeSection derives from both IPipeSection and Section, so it holds two ISection
 * bases and forwards every ISection call to its Section part. The manager keeps pipes as Section
 * pointers and casts to IPipeSection when asked for one. General beam sections stand apart from
 * ISection and are stored and returned as their own type.
 */
#pragma once
// Beam cross sections of an interface file: pipe sections (GPIPE, named by
// TDSECT) and general beam sections (GBEAMG).
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvel::ElementModel::Sections {

// Value accessors are named by card position. For example, GetValue5 is v[5].
class ISection {
public:
    virtual ~ISection() = default;
    virtual std::string GetName() const = 0;
    virtual double GetValue6() const = 0;
    virtual double GetValue5() const = 0;
    virtual std::uint64_t GetId() const = 0;
    // Names are not read from a GPIPE card. They stay empty until SetName is called.
    virtual void SetName(const std::string& name) = 0;
};

class IPipeSection : public ISection {
public:
    // These return v[2], v[3] and v[4] of the GPIPE card.
    virtual double GetValue2() const = 0;
    virtual double GetValue3() const = 0;
    virtual double GetValue4() const = 0;
};

// Does not derive from ISection, so a beam section cannot be passed where an ISection is expected.
class IGeneralBeamSection {
public:
    virtual ~IGeneralBeamSection() = default;
    virtual std::string GetName() const = 0;  // always empty
    // GetValueN returns v[N] of the GBEAMG card.
    virtual double GetValue3() const = 0;
    virtual double GetValue4() const = 0;
    virtual double GetValue5() const = 0;
    virtual double GetValue6() const = 0;
    virtual double GetValue7() const = 0;
    virtual double GetValue8() const = 0;
    virtual double GetValue9() const = 0;
    virtual double GetValue10() const = 0;
    virtual double GetValue11() const = 0;
    virtual double GetValue12() const = 0;
    virtual double GetValue13() const = 0;
    virtual double GetValue14() const = 0;
    virtual double GetValue15() const = 0;
    virtual double GetValue16() const = 0;
    virtual std::uint64_t GetId() const = 0;
};

class ISectionManager {
public:
    virtual ~ISectionManager() = default;
    virtual std::shared_ptr<IPipeSection> GetPipeSection(std::uint64_t id) const = 0;
    virtual std::vector<std::shared_ptr<ISection>> GetPipeSections() const = 0;
    virtual std::shared_ptr<IGeneralBeamSection> GetGeneralBeamSection(std::uint64_t id) const = 0;
    virtual std::vector<std::shared_ptr<IGeneralBeamSection>> GetGeneralBeamSections() const = 0;
};

// A named section: name, id and the card values v[5] and v[6].
class Section : public ISection {
public:
    // Leaves the name empty.
    Section(std::uint64_t id, double value5, double value6) : id_(id), value5_(value5), value6_(value6) {}
    std::string GetName() const override { return name_; }
    double GetValue6() const override { return value6_; }
    double GetValue5() const override { return value5_; }
    std::uint64_t GetId() const override { return id_; }
    void SetName(const std::string& name) override { name_ = name; }

private:
    std::string name_;
    std::uint64_t id_;
    double value5_, value6_;
};

// A pipe section of one GPIPE card; its ISection operations are those of its
// Section part.
class PipeSection : public IPipeSection, public Section {
public:
    // 7 is one past v[6], the highest index the constructor reads.
    static constexpr std::size_t MinimumValues = 7;
    explicit PipeSection(const std::vector<double>& values);

    // These overrides are needed because IPipeSection reaches ISection separately. Without them,
    // its pure virtuals would have no overrider and PipeSection would be abstract.
    std::string GetName() const override { return Section::GetName(); }
    double GetValue6() const override { return Section::GetValue6(); }
    double GetValue5() const override { return Section::GetValue5(); }
    std::uint64_t GetId() const override { return Section::GetId(); }
    void SetName(const std::string& name) override { Section::SetName(name); }
    double GetValue2() const override { return value2_; }
    double GetValue3() const override { return value3_; }
    double GetValue4() const override { return value4_; }

private:
    double value2_, value3_, value4_;
};

// A general beam section of one GBEAMG card: v[3] .. v[16] (v[2] not read; a
// card of exactly 16 numbers has no v[16], which then reads 0).
class GeneralBeamSection : public IGeneralBeamSection {
public:
    static constexpr std::size_t MinimumValues = 16;
    explicit GeneralBeamSection(const std::vector<double>& values);

    std::string GetName() const override { return {}; }
    // values_[i] holds v[3 + i].
    double GetValue3() const override { return values_[0]; }
    double GetValue4() const override { return values_[1]; }
    double GetValue5() const override { return values_[2]; }
    double GetValue6() const override { return values_[3]; }
    double GetValue7() const override { return values_[4]; }
    double GetValue8() const override { return values_[5]; }
    double GetValue9() const override { return values_[6]; }
    double GetValue10() const override { return values_[7]; }
    double GetValue11() const override { return values_[8]; }
    double GetValue12() const override { return values_[9]; }
    double GetValue13() const override { return values_[10]; }
    double GetValue14() const override { return values_[11]; }
    double GetValue15() const override { return values_[12]; }
    double GetValue16() const override { return values_[13]; }
    std::uint64_t GetId() const override { return id_; }

private:
    std::uint64_t id_;
    // Zero-initialized, so values missing from a short card read 0.
    std::array<double, 14> values_{};
};

class VRXSectionManager : public ISectionManager {
public:
    // A card named GPIPE (trimmed); the last card of an id wins.
    void AddPipeSection(const std::string& name, const std::vector<double>& values);
    // A GBEAMG card; the last card of an id wins.
    void AddGeneralBeamSection(const std::vector<double>& values);

    std::shared_ptr<IPipeSection> GetPipeSection(std::uint64_t id) const override;
    std::vector<std::shared_ptr<ISection>> GetPipeSections() const override;
    std::shared_ptr<IGeneralBeamSection> GetGeneralBeamSection(std::uint64_t id) const override;
    std::vector<std::shared_ptr<IGeneralBeamSection>> GetGeneralBeamSections() const override;

private:
    // Holds PipeSection objects upcast to Section.
    std::map<std::uint64_t, std::shared_ptr<Section>> pipes_;
    // Id to beam section, with a later GBEAMG card of an id replacing an earlier one.
    std::map<std::uint64_t, std::shared_ptr<GeneralBeamSection>> beams_;
};

}  // namespace Corvel::ElementModel::Sections
