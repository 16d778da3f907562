/*
 * Declares read-only interfaces for materials, matrix data and their manager, plus the card-built
 * implementations. Each implementation reads a card as a vector v of numbers with the id in v[1],
 * and it names accessors by card position. VRXMaterialManager also derives from the card-adder
 * base, so cards reach it through AddCard, while readers use the IMaterialManager lookups. The
 * manager owns the concrete objects through shared pointers and hands them out as interface
 * pointers. KeyPair is the (v[2], v[3]) key under which each stiffness or load block of a matrix
 * is stored.
 */
#pragma once
// Materials of an interface file: isotropic materials (MISOSEL) and matrix
// data of superelements (AMATRIX with its AMDSTIFF and AMDLOAD blocks).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "element_model/CardKinds.hpp"

namespace Corvel::ElementModel::Materials {

using KeyPair = std::pair<std::uint64_t, std::uint64_t>;

class IMaterial {
public:
    // Virtual destructors let objects be destroyed through interface pointers.
    virtual ~IMaterial() = default;
    // GetValueN returns card value v[N]. For example, GetValue4 is v[4] of the MISOSEL card.
    virtual double GetValue4() const = 0;
    virtual std::uint64_t GetId() const = 0;
    virtual std::string GetName() const = 0;
};

class IIsotropicMaterial : public IMaterial {
public:
    virtual double GetYoungsModulus() const = 0;
    virtual double GetPoissonsRatio() const = 0;
    virtual double GetValue5() const = 0;
    virtual double GetValue6() const = 0;
    virtual double GetValue8() const = 0;
    // The name is not read from the card, so it stays empty until SetName is called. This is the
    // only mutator.
    virtual void SetName(const std::string& name) = 0;
};

class IMatrixData {
public:
    virtual ~IMatrixData() = default;
    // Both return a copy of the block for the key, or an empty vector when the key is absent.
    virtual std::vector<double> GetLoad(const KeyPair& key) const = 0;
    virtual std::vector<double> GetStiffness(const KeyPair& key) const = 0;
    virtual std::uint64_t GetId() const = 0;
    virtual std::vector<KeyPair> GetLoadKeys() const = 0;
    virtual std::vector<KeyPair> GetStiffnessKeys() const = 0;
    // True once at least one block has been stored. A rejected block card does not count.
    virtual bool HasStiffness() const = 0;
    virtual bool HasLoad() const = 0;
};

class IMaterialManager {
public:
    virtual ~IMaterialManager() = default;
    virtual std::shared_ptr<IIsotropicMaterial> GetIsotropicMaterial(std::uint64_t id) const = 0;
    virtual std::vector<std::shared_ptr<IIsotropicMaterial>> GetIsotropicMaterials() const = 0;
    virtual std::shared_ptr<IMatrixData> GetMatrixData(std::uint64_t id) const = 0;
    virtual std::vector<std::shared_ptr<IMatrixData>> GetAllMatrixData() const = 0;
};

// An isotropic material of one MISOSEL card.
class VrxIsotropicMaterial : public IIsotropicMaterial {
public:
    // 7 is one past v[6], the highest index the constructor always reads with at().
    static constexpr std::size_t MinimumValues = 7;
    explicit VrxIsotropicMaterial(const std::vector<double>& values);

    double GetValue4() const override { return value4_; }
    std::uint64_t GetId() const override { return id_; }
    std::string GetName() const override { return name_; }
    double GetYoungsModulus() const override { return youngsModulus_; }
    double GetPoissonsRatio() const override { return poissonsRatio_; }
    double GetValue5() const override { return value5_; }
    double GetValue6() const override { return value6_; }
    double GetValue8() const override { return value8_; }
    // Changes only this object, which the manager shares with every holder of the pointer.
    void SetName(const std::string& name) override { name_ = name; }

private:
    std::string name_;
    std::uint64_t id_;
    // In this declaration only value8_ has a default. The other values are set by the
    // constructor's initializer list.
    double youngsModulus_, poissonsRatio_, value4_, value5_, value6_, value8_ = 0.0;
};

// Matrix data of one AMATRIX card with the blocks of its id.
class VRXMatrixData : public IMatrixData {
public:
    // The constructor itself reads only v[1].
    static constexpr std::size_t MinimumValues = 12;
    explicit VRXMatrixData(const std::vector<double>& values);

    // Apply one AMDSTIFF or AMDLOAD card. A card too short for its key and
    // size fields throws std::out_of_range; one that holds fewer values than
    // it announces changes nothing.
    void ApplyStiffness(const std::vector<double>& values);
    // ApplyLoad takes its count from v[5] and its values from v[6] on. ApplyStiffness takes
    // code/1000 × code%1000 values from v[5] on, where code is v[4].
    void ApplyLoad(const std::vector<double>& values);

    std::vector<double> GetLoad(const KeyPair& key) const override;
    std::vector<double> GetStiffness(const KeyPair& key) const override;
    std::uint64_t GetId() const override { return id_; }
    std::vector<KeyPair> GetLoadKeys() const override;
    std::vector<KeyPair> GetStiffnessKeys() const override;
    bool HasStiffness() const override { return !stiffness_.empty(); }
    bool HasLoad() const override { return !load_.empty(); }

private:
    std::uint64_t id_;
    // Maps (v[2], v[3]) of each block card to its values, one block per key, with a later card
    // replacing an earlier one.
    std::map<KeyPair, std::vector<double>> stiffness_;
    std::map<KeyPair, std::vector<double>> load_;
};

// AddCard overrides the virtual declared by the card-adder base. The lookups implement
// IMaterialManager.
class VRXMaterialManager : public IMaterialManager, public Common::GenericVRXCardAdder<VRXMaterialManager> {
public:
    // MISOSEL, AMATRIX, AMDLOAD and AMDSTIFF cards; blocks that come before
    // their AMATRIX card wait for it.
    void AddCard(const std::string& name, const std::vector<double>& values) override;

    std::shared_ptr<IIsotropicMaterial> GetIsotropicMaterial(std::uint64_t id) const override;
    std::vector<std::shared_ptr<IIsotropicMaterial>> GetIsotropicMaterials() const override;
    std::shared_ptr<IMatrixData> GetMatrixData(std::uint64_t id) const override;
    std::vector<std::shared_ptr<IMatrixData>> GetAllMatrixData() const override;

private:
    // Maps card id to material. The first accepted MISOSEL card of an id stays.
    std::map<std::uint64_t, std::shared_ptr<VrxIsotropicMaterial>> materials_;
    // Maps card id to matrix. The first accepted AMATRIX card of an id stays.
    std::map<std::uint64_t, std::shared_ptr<VRXMatrixData>> matrices_;
    // Whole block cards waiting for an AMATRIX of their id, several per id in arrival order.
    // AddCard empties an id's entries when its matrix is added.
    std::multimap<std::uint64_t, std::vector<double>> pendingStiffness_;
    std::multimap<std::uint64_t, std::vector<double>> pendingLoad_;
};

}  // namespace Corvel::ElementModel::Materials
