/*
 * Holds the attribute records that structure concept cards select, each kind behind a read-only
 * interface, plus the manager that stores and returns them. Each concrete class implements both
 * its read interface and VRXConceptAttributePopulator. Code that fills them can therefore set the
 * id and feed property codes without knowing the kind, while readers see only the typed getters.
 * Real-valued kinds keep their values in RealProperties, where property code Base + k sits at
 * offset k. The manager keeps every record in one map by kind and then by id, and hands a record
 * out under the interface that the caller asks for.
 */
#pragma once
// Attributes that structure concepts select (SPROSECT, SPROMATR, SPROSEGM,
// SPROHYDR, SPROCODE, SPROPILE) and their manager.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "element_model/CardKinds.hpp"

namespace Corvel::ElementModel::StructureConcepts {

// Attribute kinds as SPROSELE cards select them.
enum AttributeKind : std::int32_t {
    // These values are the outer keys of the manager's map, so GetXxxAttribute can only find a
    // record stored under the matching value.
    CrossSectionKind = 2,
    MaterialKind = 3,
    SegmentKind = 4,
    HydroDynamicKind = 5,
    CodeCheckKind = 6,
    PileKind = 9,
};

// This shared base lets the manager keep records of all kinds in one map of
// IStructureConceptAttribute pointers.
class IStructureConceptAttribute {
public:
    virtual ~IStructureConceptAttribute() = default;
    // This is the value stored by SetId, and it is 0 until SetId is called.
    virtual std::uint64_t GetId() const = 0;
};

// The filling side of every attribute class.
class VRXConceptAttributePopulator {
public:
    virtual ~VRXConceptAttributePopulator() = default;
    // Stores the value under its property code; a code of another class is ignored.
    virtual void SetProperty(std::uint64_t code, double value) = 0;
    // The id is kept apart from the property codes, so SetProperty never changes it.
    virtual void SetId(std::uint64_t id) = 0;
};

// Each GetProperty2xx returns the real value stored under code 2xx, or 0.0 if no card set it.
class ICrossSectionAttribute : public IStructureConceptAttribute {
public:
    virtual double GetProperty200() const = 0;
    virtual double GetProperty201() const = 0;
    virtual double GetProperty202() const = 0;
    virtual double GetProperty203() const = 0;
    virtual double GetProperty204() const = 0;
    virtual double GetProperty205() const = 0;
    virtual double GetProperty206() const = 0;
};

// These getters return the values of codes 300 and 301, or 0.0 if they were never set.
class IMaterialAttribute : public IStructureConceptAttribute {
public:
    virtual double GetProperty300() const = 0;
    virtual double GetProperty301() const = 0;
};

// These getters return the values of codes 400 to 404, or 0.0 if they were never set.
class ISegmentAttribute : public IStructureConceptAttribute {
public:
    virtual double GetProperty400() const = 0;
    virtual double GetProperty401() const = 0;
    virtual double GetProperty402() const = 0;
    virtual double GetProperty403() const = 0;
    virtual double GetProperty404() const = 0;
};

// These getters return the values of codes 500 to 506, or 0.0 if they were never set.
class IHydroDynamicAttribute : public IStructureConceptAttribute {
public:
    virtual double GetProperty500() const = 0;
    virtual double GetProperty501() const = 0;
    virtual double GetProperty502() const = 0;
    virtual double GetProperty503() const = 0;
    virtual double GetProperty504() const = 0;
    virtual double GetProperty505() const = 0;
    virtual double GetProperty506() const = 0;
};

// These getters return the values of codes 600 to 615, sixteen values in all, or 0.0 if they were
// never set.
class ICodeCheckAttribute : public IStructureConceptAttribute {
public:
    virtual double GetProperty600() const = 0;
    virtual double GetProperty601() const = 0;
    virtual double GetProperty602() const = 0;
    virtual double GetProperty603() const = 0;
    virtual double GetProperty604() const = 0;
    virtual double GetProperty605() const = 0;
    virtual double GetProperty606() const = 0;
    virtual double GetProperty607() const = 0;
    virtual double GetProperty608() const = 0;
    virtual double GetProperty609() const = 0;
    virtual double GetProperty610() const = 0;
    virtual double GetProperty611() const = 0;
    virtual double GetProperty612() const = 0;
    virtual double GetProperty613() const = 0;
    virtual double GetProperty614() const = 0;
    virtual double GetProperty615() const = 0;
};

// Unlike the other kinds, this one returns integers: code 900 as a signed 32-bit value and code
// 901 as a 64-bit id.
class IPileAttribute : public IStructureConceptAttribute {
public:
    virtual std::int32_t GetProperty900() const = 0;
    virtual std::uint64_t GetProperty901() const = 0;
};

// Id and the real properties of the codes base .. base + N - 1.
template <std::uint64_t Base, std::size_t N>
class RealProperties {
public:
    // The test code >= Base comes first so that code - Base cannot wrap around in unsigned
    // arithmetic. For RealProperties<200, 7>, code 203 goes to offset 3. Code 207 gives 7, which
    // is not below 7, so it is dropped. Code 150 fails the first test and is also dropped.
    void Set(std::uint64_t code, double value) {
        if (code >= Base && code - Base < N) values_[code - Base] = value;
    }
    // There is no bounds check, so the offset must be below N. The getters pass only fixed offsets
    // in that range.
    double Get(std::size_t offset) const { return values_[offset]; }

private:
    // The empty braces zero the array, so any code never set reads as 0.0.
    std::array<double, N> values_{};
};

// Codes 200 to 206 are stored at offsets 0 to 6, and GetProperty20k reads offset k.
class VRXCrossSectionAttribute : public ICrossSectionAttribute, public VRXConceptAttributePopulator {
public:
    std::uint64_t GetId() const override { return id_; }
    double GetProperty200() const override { return p_.Get(0); }
    double GetProperty201() const override { return p_.Get(1); }
    double GetProperty202() const override { return p_.Get(2); }
    double GetProperty203() const override { return p_.Get(3); }
    double GetProperty204() const override { return p_.Get(4); }
    double GetProperty205() const override { return p_.Get(5); }
    double GetProperty206() const override { return p_.Get(6); }
    void SetProperty(std::uint64_t code, double value) override { p_.Set(code, value); }
    void SetId(std::uint64_t id) override { id_ = id; }

private:
    std::uint64_t id_ = 0;
    // Base 200 with 7 slots gives codes 200 to 206. Any other code passed to SetProperty is
    // ignored.
    RealProperties<200, 7> p_;
};

// Codes 300 and 301 are stored at offsets 0 and 1.
class VRXMaterialAttribute : public IMaterialAttribute, public VRXConceptAttributePopulator {
public:
    std::uint64_t GetId() const override { return id_; }
    double GetProperty300() const override { return p_.Get(0); }
    double GetProperty301() const override { return p_.Get(1); }
    void SetProperty(std::uint64_t code, double value) override { p_.Set(code, value); }
    void SetId(std::uint64_t id) override { id_ = id; }

private:
    std::uint64_t id_ = 0;
    RealProperties<300, 2> p_;
};

// Codes 400 to 404 are stored at offsets 0 to 4.
class VRXSegmentAttribute : public ISegmentAttribute, public VRXConceptAttributePopulator {
public:
    std::uint64_t GetId() const override { return id_; }
    double GetProperty400() const override { return p_.Get(0); }
    double GetProperty401() const override { return p_.Get(1); }
    double GetProperty402() const override { return p_.Get(2); }
    double GetProperty403() const override { return p_.Get(3); }
    double GetProperty404() const override { return p_.Get(4); }
    void SetProperty(std::uint64_t code, double value) override { p_.Set(code, value); }
    void SetId(std::uint64_t id) override { id_ = id; }

private:
    std::uint64_t id_ = 0;
    RealProperties<400, 5> p_;
};

// Codes 500 to 506 are stored at offsets 0 to 6.
class VRXHydroDynamicAttribute : public IHydroDynamicAttribute, public VRXConceptAttributePopulator {
public:
    std::uint64_t GetId() const override { return id_; }
    double GetProperty500() const override { return p_.Get(0); }
    double GetProperty501() const override { return p_.Get(1); }
    double GetProperty502() const override { return p_.Get(2); }
    double GetProperty503() const override { return p_.Get(3); }
    double GetProperty504() const override { return p_.Get(4); }
    double GetProperty505() const override { return p_.Get(5); }
    double GetProperty506() const override { return p_.Get(6); }
    void SetProperty(std::uint64_t code, double value) override { p_.Set(code, value); }
    void SetId(std::uint64_t id) override { id_ = id; }

private:
    std::uint64_t id_ = 0;
    RealProperties<500, 7> p_;
};

// Codes 600 to 615 are stored at offsets 0 to 15, which fills the 16-slot store exactly.
class VRXCodeChecktAttribute : public ICodeCheckAttribute, public VRXConceptAttributePopulator {
public:
    std::uint64_t GetId() const override { return id_; }
    double GetProperty600() const override { return p_.Get(0); }
    double GetProperty601() const override { return p_.Get(1); }
    double GetProperty602() const override { return p_.Get(2); }
    double GetProperty603() const override { return p_.Get(3); }
    double GetProperty604() const override { return p_.Get(4); }
    double GetProperty605() const override { return p_.Get(5); }
    double GetProperty606() const override { return p_.Get(6); }
    double GetProperty607() const override { return p_.Get(7); }
    double GetProperty608() const override { return p_.Get(8); }
    double GetProperty609() const override { return p_.Get(9); }
    double GetProperty610() const override { return p_.Get(10); }
    double GetProperty611() const override { return p_.Get(11); }
    double GetProperty612() const override { return p_.Get(12); }
    double GetProperty613() const override { return p_.Get(13); }
    double GetProperty614() const override { return p_.Get(14); }
    double GetProperty615() const override { return p_.Get(15); }
    void SetProperty(std::uint64_t code, double value) override { p_.Set(code, value); }
    void SetId(std::uint64_t id) override { id_ = id; }

private:
    std::uint64_t id_ = 0;
    RealProperties<600, 16> p_;
};

// This class keeps two typed fields instead of a RealProperties store, so SetProperty must turn
// the incoming double into an integer for each code.
class VRXPileAttribute : public VRXConceptAttributePopulator, public IPileAttribute {
public:
    std::uint64_t GetId() const override { return id_; }
    std::int32_t GetProperty900() const override { return property900_; }
    std::uint64_t GetProperty901() const override { return property901_; }
    // Code 900 is rounded as a code (half away from zero), 901 as an id.
    void SetProperty(std::uint64_t code, double value) override;
    void SetId(std::uint64_t id) override { id_ = id; }

private:
    std::uint64_t id_ = 0;
    // This field holds 0 until a card supplies code 900.
    std::int32_t property900_ = 0;
    // This field holds 0 until a card supplies code 901.
    std::uint64_t property901_ = 0;
};

class IConceptAttributeManager {
public:
    virtual ~IConceptAttributeManager() = default;
    // Each getter returns the record of its own kind with that id, or an empty pointer.
    virtual std::shared_ptr<IPileAttribute> GetPileAttribute(std::uint64_t id) const = 0;
    virtual std::shared_ptr<ICrossSectionAttribute> GetCrossSectionAttribute(std::uint64_t id) const = 0;
    virtual std::shared_ptr<IHydroDynamicAttribute> GetHydroDynamicAttribute(std::uint64_t id) const = 0;
    virtual std::shared_ptr<IMaterialAttribute> GetMaterialAttribute(std::uint64_t id) const = 0;
    virtual std::shared_ptr<ISegmentAttribute> GetSegmentAttribute(std::uint64_t id) const = 0;
    virtual std::shared_ptr<ICodeCheckAttribute> GetCodeCheckAttribute(std::uint64_t id) const = 0;
};

// The manager takes cards through AddCard and answers the six typed lookups from one nested map.
class VRXConceptAttributeManager : public IConceptAttributeManager,
                                   public Common::GenericVRXCardAdder<VRXConceptAttributeManager> {
public:
    // One attribute card; the last card of a kind and id wins. A card whose
    // pair count runs past its values throws std::out_of_range.
    void AddCard(const std::string& name, const std::vector<double>& values) override;

    std::shared_ptr<IPileAttribute> GetPileAttribute(std::uint64_t id) const override;
    std::shared_ptr<ICrossSectionAttribute> GetCrossSectionAttribute(std::uint64_t id) const override;
    std::shared_ptr<IHydroDynamicAttribute> GetHydroDynamicAttribute(std::uint64_t id) const override;
    std::shared_ptr<IMaterialAttribute> GetMaterialAttribute(std::uint64_t id) const override;
    std::shared_ptr<ISegmentAttribute> GetSegmentAttribute(std::uint64_t id) const override;
    std::shared_ptr<ICodeCheckAttribute> GetCodeCheckAttribute(std::uint64_t id) const override;

private:
    // Find looks up attributes_[kind][id] and returns that entry as Interface. Each public getter
    // passes the AttributeKind that matches its interface.
    template <class Interface>
    std::shared_ptr<Interface> Find(std::int32_t kind, std::uint64_t id) const;

    // The outer key is the attribute kind and the inner key is the record id. Because a map key
    // holds only one entry, a later card of the same kind and id replaces the earlier record.
    std::map<std::int32_t, std::map<std::uint64_t, std::shared_ptr<IStructureConceptAttribute>>> attributes_;
};

}  // namespace Corvel::ElementModel::StructureConcepts
