#pragma once
// Structure concepts of an interface file (SCONCEPT, SCONMESH, SCONPLIS,
// SPROSELE, named by TDSCONC) with the attributes they select.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "element_model/CardKinds.hpp"
#include "element_model/ConceptAttributes.hpp"

namespace Corvel::ElementModel::StructureConcepts {

class IStructureConcept {
public:
    virtual ~IStructureConcept() = default;
    virtual std::int32_t GetValue3() const = 0;
    virtual std::int32_t GetConceptType() const = 0;
    virtual std::string GetName() const = 0;
    virtual std::int64_t GetValue4() const = 0;
    virtual std::vector<std::int64_t> GetIdListB() const = 0;
    virtual std::vector<std::int64_t> GetIdListA() const = 0;
    virtual std::vector<std::uint64_t> GetMeshMembers1() const = 0;  // node members
    virtual std::vector<std::uint64_t> GetMeshMembers2() const = 0;  // element members
    virtual std::shared_ptr<IPileAttribute> GetPileAttribute() const = 0;
    virtual std::shared_ptr<ICrossSectionAttribute> GetCrossSectionAttribute() const = 0;
    virtual std::shared_ptr<IHydroDynamicAttribute> GetHydroDynamicAttribute() const = 0;
    virtual std::shared_ptr<IMaterialAttribute> GetMaterialAttribute() const = 0;
    virtual std::shared_ptr<ISegmentAttribute> GetSegmentAttribute() const = 0;
    virtual std::shared_ptr<ICodeCheckAttribute> GetCodeCheckAttribute() const = 0;
};

class IStructureConceptManager {
public:
    virtual ~IStructureConceptManager() = default;
    // Empty for id 0 and ids not below the concept list's length.
    virtual std::shared_ptr<IStructureConcept> GetConcept(std::uint64_t id) const = 0;
    virtual std::vector<std::shared_ptr<IStructureConcept>> GetConcepts() const = 0;
};

// A concept of one SCONCEPT card, with the members and selections that later
// cards add.
class VRXStructureConcept : public IStructureConcept {
public:
    static constexpr std::size_t MinimumValues = 4;
    // A negative count of list A or list B throws std::length_error.
    explicit VRXStructureConcept(const std::vector<double>& values);

    void SetName(const std::string& name) { name_ = name; }
    void AddNodeMember(std::uint64_t node) { nodeMembers_.push_back(node); }
    void AddElementMember(std::uint64_t element) { elementMembers_.push_back(element); }
    void SelectAttribute(std::int32_t kind, std::uint64_t id) { selected_[kind] = id; }
    void SetAttributeManager(std::shared_ptr<IConceptAttributeManager> manager) { attributes_ = std::move(manager); }

    std::int32_t GetValue3() const override { return value3_; }
    std::int32_t GetConceptType() const override { return type_; }
    std::string GetName() const override { return name_; }
    std::int64_t GetValue4() const override { return value4_; }
    std::vector<std::int64_t> GetIdListB() const override { return listB_; }
    std::vector<std::int64_t> GetIdListA() const override { return listA_; }
    std::vector<std::uint64_t> GetMeshMembers1() const override { return nodeMembers_; }
    std::vector<std::uint64_t> GetMeshMembers2() const override { return elementMembers_; }
    std::shared_ptr<IPileAttribute> GetPileAttribute() const override;
    std::shared_ptr<ICrossSectionAttribute> GetCrossSectionAttribute() const override;
    std::shared_ptr<IHydroDynamicAttribute> GetHydroDynamicAttribute() const override;
    std::shared_ptr<IMaterialAttribute> GetMaterialAttribute() const override;
    std::shared_ptr<ISegmentAttribute> GetSegmentAttribute() const override;
    std::shared_ptr<ICodeCheckAttribute> GetCodeCheckAttribute() const override;

private:
    // The attribute id selected for the kind, when a manager is set.
    bool Selected(std::int32_t kind, std::uint64_t& id) const;

    std::int32_t type_;
    std::int32_t value3_;
    std::int64_t value4_ = 0;
    std::vector<std::int64_t> listA_;
    std::vector<std::int64_t> listB_;
    std::string name_;
    std::vector<std::uint64_t> nodeMembers_;
    std::vector<std::uint64_t> elementMembers_;
    std::map<std::int32_t, std::uint64_t> selected_;
    std::shared_ptr<IConceptAttributeManager> attributes_;
};

class VRXStructureConceptManager : public IStructureConceptManager,
                                   public Common::GenericVRXCardAdder<VRXStructureConceptManager> {
public:
    VRXStructureConceptManager();
    // Concept cards, and the attribute cards, which go to the attribute manager.
    void AddCard(const std::string& name, const std::vector<double>& values) override;
    // The name of a TDSCONC card; kept until its concept arrives when the
    // concept is not there yet.
    void SetConceptName(const std::string& name, std::uint64_t id);

    std::shared_ptr<IStructureConcept> GetConcept(std::uint64_t id) const override;
    std::vector<std::shared_ptr<IStructureConcept>> GetConcepts() const override;

private:
    void AddConcept(const std::vector<double>& values, std::uint64_t id);
    void AddMeshMembers(const std::vector<double>& values, std::uint64_t id);
    void SelectAttributes(const std::vector<double>& values, std::uint64_t list);

    std::vector<std::shared_ptr<VRXStructureConcept>> concepts_;
    std::unordered_map<std::uint64_t, std::set<std::uint64_t>> propertyLists_;
    std::shared_ptr<VRXConceptAttributeManager> attributes_;
    std::map<std::uint64_t, std::string> pendingNames_;
};

}  // namespace Corvel::ElementModel::StructureConcepts
