// The model creator: card dispatch, text cards, feeding a card list, the
// assembled model and the lifetime of its parts.
#include <gtest/gtest.h>

#include <stdexcept>

#include "CardFixtures.hpp"
#include "common/kobran/DataGroup.hpp"
#include "element_model/DataGroupFeeding.hpp"
#include "element_model/SuperElementModel.hpp"

namespace {

using namespace Corvel::ElementModel::SuperElementModel;
using IO::Kobran::DataGroup;
using elementmodeltest::Fields;
using elementmodeltest::FieldsPadded;
using Ids = std::vector<std::uint64_t>;
using Lines = std::vector<std::string>;

// This set names the cards the library keeps. Some tests add GNODE and GPIPE to it to show that
// cards sent to a manager are not also stored in the library.
const std::set<std::string> kKept{"DATE", "IDENT", "BEISTE", "TDLOAD", "AMDDISP", "MGSPRNG", "BNDISP", "BNLOAD"};

// A card as the formatted reader makes it: numbers with the field count first.
DataGroup Card(const std::string& name, std::initializer_list<double> fields, Lines lines = {}) {
    DataGroup card(name, Fields(fields));
    card.SetTextLines(std::move(lines));
    return card;
}

// A card with only its count and a card with no numbers are both skipped without an error, and
// feeding goes on. The next real card becomes node 3 with external id 3.
TEST(Creator, FeedingSkipsCardsWithoutFieldsAndGoesOn) {
    auto creator = MakeSuperElementCreator(kKept);
    const std::vector<DataGroup> cards{
        Card("GNODE   ", {1, 1, 6, 123456}),
        Card("GNODE   ", {2, 2, 6, 123456}),
        DataGroup("GNODE   ", {1}),  // only its field count
        DataGroup("GNODE   ", {}),   // no numbers at all
        Card("GNODE   ", {3, 3, 6, 123456}),
    };
    AddDataGroupsToCreator(cards, *creator);
    const auto model = creator->CreateModel();
    EXPECT_EQ(model->GetNodeManager()->GetNumberOfNodes(), 3u);
    EXPECT_EQ(model->GetNodeManager()->GetExternalNodeId(3), 3u);
}

// Each case uses a fresh creator whose kept set also names GNODE and GPIPE. The zero library
// counts for those names show that cards sent to managers never reach the library. The loop has no
// try block, so no card here may throw, not even the GPIPE card that is too short for the section
// manager.
TEST(Creator, NumericDispatch) {
    struct Case {
        const char* what;
        const char* name;
        std::vector<double> values;
        // what the model shows afterwards
        std::uint64_t nodes, libraryIdent, libraryGnode;
        bool pipe, concept_;
    } cases[] = {
        {"node card with blanks", "GNODE   ", Fields({1, 1, 0}), 1, 0, 0, false, false},
        {"node card in lower case is dropped", "gnode", Fields({1, 1, 0}), 0, 0, 0, false, false},
        {"kept name", "IDENT   ", Fields({1, 1, 0}), 0, 1, 0, false, false},
        {"kept name with only the count is dropped", "IDENT", {1}, 0, 0, 0, false, false},
        {"GPIPE with a count and one value reaches the section manager (too short there)", "GPIPE", {2, 5}, 0, 0,
         0, false, false},
        {"GPIPE", " GPIPE\t", Fields({5, 1, 2, 0.05, 0, 0}), 0, 0, 0, true, false},
        {"concept card", "SCONCEPT", Fields({1, 6, 0}), 0, 0, 0, false, true},
        {"unknown card", "GELTH   ", Fields({1, 0.05}), 0, 0, 0, false, false},
    };
    for (const auto& c : cases) {
        std::set<std::string> kept = kKept;
        kept.insert("GNODE");
        kept.insert("GPIPE");
        auto creator = MakeSuperElementCreator(kept);
        creator->AddCard(c.name, c.values);
        const auto model = creator->CreateModel();
        EXPECT_EQ(model->GetNodeManager()->GetNumberOfNodes(), c.nodes) << c.what;
        EXPECT_EQ(model->GetCardLibrary()->GetNumberOfCards("IDENT"), c.libraryIdent) << c.what;
        EXPECT_EQ(model->GetCardLibrary()->GetNumberOfCards("GNODE"), c.libraryGnode) << c.what;
        EXPECT_EQ(model->GetCardLibrary()->GetNumberOfCards("GPIPE"), 0u) << c.what;
        EXPECT_EQ(model->GetStructureConceptManager()->GetConcept(1) != nullptr, c.concept_) << c.what;
    }
}

// One card from each family builds a single beam element, and the checks follow the links between
// managers. GELREF1 picks material 1 and section 3, and the GCOORD card for internal node 2
// supplies the z value -40.
TEST(Creator, EveryFamilyReachesItsManager) {
    auto creator = MakeSuperElementCreator(kKept);
    creator->AddCard("BNBCD", Fields({1, 6, 4, 4, 4, 4, 4, 4}));
    creator->AddCard("GNODE", Fields({10, 1, 0}));
    creator->AddCard("GNODE", Fields({20, 2, 0}));
    creator->AddCard("GCOORD", Fields({1, 0, 0, -50}));
    creator->AddCard("GCOORD", Fields({2, 0, 0, -40}));
    creator->AddCard("GELMNT1", Fields({1, 1, 15, 0, 1, 2}));
    creator->AddCard("MISOSEL", Fields({1, 2.1e11, 0.3, 7850, 0, 1.2e-5, 0, 3.55e8}));
    creator->AddCard("GPIPE", Fields({3, 2.0, 2.0, 0.05, 0, 0}));
    // After the count, the first value is element 1, the second is material number 1 and the last
    // listed value, 3, is the section number.
    creator->AddCard("GELREF1", FieldsPadded({1, 1, 0, 0, 0, 0, 0, 0, 3}, 4, 0.0));
    // Fed through the widening entry, the first float is the count and the second is section
    // number 3, which matches the GELREF1 reference. The remaining 1.5 values fill the section
    // fields.
    std::vector<float> beamSection(17, 1.5f);
    beamSection[1] = 3.0f;
    creator->AddCardFromRange("GBEAMG", beamSection);
    const auto model = creator->CreateModel();
    EXPECT_EQ(model->GetNodePropertyLookUp()->GetBoundaryCodes(1), (std::vector<std::int32_t>(6, 4)));
    // Node 2 belongs to element 1 because the GELMNT1 card lists nodes 1 and 2.
    EXPECT_EQ(model->GetMeshData()->GetNodeElements(2), (Ids{1}));
    const auto beam = model->GetElementProvider()->GetBeamElement(1);
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(beam->GetMaterial()->GetValue8(), 3.55e8);
    EXPECT_EQ(beam->GetPipeSection()->GetValue4(), 0.05);
    EXPECT_EQ(beam->GetNodeCoordinates()[1][2], -40.0);
    // The second GNODE card maps internal node 2 to external id 20.
    EXPECT_EQ(model->GetNodeManager()->GetExternalNodeId(2), 20u);
    ASSERT_NE(beam->GetGeneralBeamSection(), nullptr);
    EXPECT_EQ(beam->GetGeneralBeamSection()->GetValue16(), 1.5);
    EXPECT_EQ(model->GetMeshData()->GetNumberOfElements(), 1u);
}

// AddCardFromRange takes floats with the count first, so a lone value carries no fields and is
// dropped. The kept card is found under 2 because its first field, 1.5, rounds to 2. The stored
// vector still holds the count and the unrounded 1.5. CreateModel is called twice on one creator,
// and the second model sees the later card.
TEST(Creator, WideningEntryDropsSingleValues) {
    auto creator = MakeSuperElementCreator(kKept);
    creator->AddCardFromRange("IDENT", {1.5f});
    EXPECT_EQ(creator->CreateModel()->GetCardLibrary()->GetNumberOfCards("IDENT"), 0u);
    creator->AddCardFromRange("IDENT", {3.0f, 1.5f, 2.25f});
    const auto model = creator->CreateModel();
    EXPECT_EQ(model->GetCardLibrary()->GetCard("IDENT", 2), (std::vector<double>{3.0, 1.5, 2.25}));
}

// TDMATER and TDSECT name their material or pipe only if that card was fed first; fed earlier,
// they name nothing. TDSCONC names its concept in either order and trims blanks and tabs from its
// line. DATE is stored with its lines unchanged, but not under number 0. TEXT, and a text card
// without lines, leave no trace.
TEST(Creator, TextCards) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::vector<double>>> before;  // numeric cards fed before
        std::string textName;
        Lines lines;
        std::uint64_t id;
        std::vector<std::pair<std::string, std::vector<double>>> after;  // numeric cards fed after
        std::string materialName, sectionName, conceptName;
        std::uint64_t keptDate;
    } cases[] = {
        {"TDMATER after its material", {{"MISOSEL", Fields({3, 1, 0.3, 1, 1, 1})}}, "TDMATER ", {"STEEL", "x"}, 3,
         {}, "STEEL", "", "", 0},
        {"TDMATER before its material names nothing", {}, "TDMATER", {"STEEL"}, 3,
         {{"MISOSEL", Fields({3, 1, 0.3, 1, 1, 1})}}, "", "", "", 0},
        {"TDSECT after its pipe", {{"GPIPE", Fields({5, 1, 1.2, 0.05, 0, 0})}}, "TDSECT", {"LEG"}, 5, {}, "", "LEG",
         "", 0},
        {"TDSECT before its pipe names nothing", {}, "TDSECT", {"LEG"}, 5,
         {{"GPIPE", Fields({5, 1, 1.2, 0.05, 0, 0})}}, "", "", "", 0},
        {"TDSCONC after its concept", {{"SCONCEPT", Fields({1, 6, 0})}}, "TDSCONC", {"        PILE A \t"}, 1, {},
         "", "", "PILE A", 0},
        {"TDSCONC before its concept", {}, "TDSCONC", {"PILE B"}, 1, {{"SCONCEPT", Fields({1, 6, 0})}}, "", "",
         "PILE B", 0},
        {"DATE is kept with its lines unchanged", {}, "DATE    ", {"        line 1", "line 2  "}, 1, {}, "", "", "",
         1},
        {"DATE of number 0 is not kept", {}, "DATE", {"line 1"}, 0, {}, "", "", "", 0},
        {"TEXT is ignored", {}, "TEXT", {"line"}, 1, {}, "", "", "", 0},
        {"a card without lines is ignored", {{"MISOSEL", Fields({3, 1, 0.3, 1, 1, 1})}}, "TDMATER", {}, 3, {}, "",
         "", "", 0},
    };
    for (const auto& c : cases) {
        auto creator = MakeSuperElementCreator(kKept);
        // One beam element with material 3 and section 5.
        creator->AddCard("GELMNT1", Fields({1, 1, 15, 0, 1, 2}));
        // Element 1 refers to material 3 and section 5; each case supplies them before the text
        // card, after it, or not at all.
        creator->AddCard("GELREF1", FieldsPadded({1, 3, 0, 0, 0, 0, 0, 0, 5}, 4, 0.0));
        for (const auto& [name, values] : c.before) creator->AddCard(name, values);
        creator->AddTextCard(c.textName, c.lines, c.id);
        for (const auto& [name, values] : c.after) creator->AddCard(name, values);
        const auto model = creator->CreateModel();
        const auto beam = model->GetElementProvider()->GetBeamElement(1);
        ASSERT_NE(beam, nullptr);
        const auto material = beam->GetMaterial();
        const auto pipe = beam->GetPipeSection();
        const auto sc = model->GetStructureConceptManager()->GetConcept(1);
        // A missing material, section or concept compares as an empty name, so "names nothing" and
        // "absent" look the same to these checks.
        EXPECT_EQ(material ? material->GetName() : "", c.materialName) << c.what;
        EXPECT_EQ(pipe ? pipe->GetName() : "", c.sectionName) << c.what;
        EXPECT_EQ(sc ? sc->GetName() : "", c.conceptName) << c.what;
        EXPECT_EQ(model->GetCardLibrary()->GetNumberOfCards("DATE"), c.keptDate) << c.what;
        EXPECT_EQ(model->GetCardLibrary()->GetNumberOfCards("TEXT"), 0u) << c.what;
        if (c.keptDate != 0) {
            EXPECT_EQ(model->GetCardLibrary()->GetTextCard("DATE", 1), c.lines);
        }
    }
}

// A TDSECT for number 5 does not name the general beam section 5. A general beam section also
// never makes GetPipeSection return anything.
TEST(Creator, TextCardForAGeneralBeamSectionChangesNothing) {
    auto creator = MakeSuperElementCreator(kKept);
    creator->AddCard("GELMNT1", Fields({1, 1, 15, 0, 1, 2}));
    creator->AddCard("GELREF1", FieldsPadded({1, 3, 0, 0, 0, 0, 0, 0, 5}, 4, 0.0));
    creator->AddCard("GBEAMG", FieldsPadded({5}, 15, 1.0));
    creator->AddTextCard("TDSECT", {"BRACE"}, 5);
    const auto model = creator->CreateModel();
    const auto beam = model->GetElementProvider()->GetBeamElement(1);
    ASSERT_NE(beam->GetGeneralBeamSection(), nullptr);
    EXPECT_EQ(beam->GetGeneralBeamSection()->GetName(), "");
    EXPECT_EQ(beam->GetPipeSection(), nullptr);
}

// An empty card list still gives every part of the model; each query returns an empty result and
// no part is null.
TEST(Creator, EmptyFileGivesAnEmptyModel) {
    auto creator = MakeSuperElementCreator(kKept);
    AddDataGroupsToCreator({}, *creator);
    const auto model = creator->CreateModel();
    EXPECT_EQ(model->GetNodeManager()->GetNumberOfNodes(), 0u);
    EXPECT_EQ(model->GetMeshData()->GetNumberOfElements(), 0u);
    EXPECT_EQ(model->GetMeshData()->GetNumberOfNodes(), 0u);
    EXPECT_TRUE(model->GetElementProvider()->GetBeamElementIds().empty());
    EXPECT_TRUE(model->GetElementProvider()->GetMatrixElementIds().empty());
    EXPECT_TRUE(model->GetNodePropertyLookUp()->GetBoundaryCodeNodes().empty());
    EXPECT_TRUE(model->GetStructureConceptManager()->GetConcepts().empty());
    EXPECT_TRUE(model->GetCardLibrary()->GetCards("IDENT").empty());
}

// The GELREF1 card refers to element 9, which has no GELMNT1. The manager's runtime_error passes
// through with its exact text, including the trailing newline. Feeding stops at that card, so the
// third card is never added, but the first one stays.
TEST(Creator, ManagerErrorsPassThroughAndEarlierCardsStay) {
    auto creator = MakeSuperElementCreator(kKept);
    const std::vector<DataGroup> cards{
        Card("GELMNT1 ", {1, 1, 15, 0, 1, 2}),
        Card("GELREF1 ", {9, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
        Card("GELMNT1 ", {2, 2, 15, 0, 1, 2}),
    };
    try {
        AddDataGroupsToCreator(cards, *creator);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "No GELMENT card found for internal element id : 9\n");
    }
    EXPECT_EQ(creator->CreateModel()->GetMeshData()->GetNumberOfElements(), 1u);
}

// Every view is taken inside the block and used after both the creator and the model are gone.
// Each one must therefore keep alive, through its own shared pointers, the data it reads.
TEST(Creator, PartsAndViewsOutliveTheCreatorAndTheModel) {
    std::shared_ptr<IBeamElement> beam;
    std::shared_ptr<IMatrixElement> matrix;
    std::shared_ptr<Corvel::ElementModel::Topology::IMeshData> mesh;
    std::shared_ptr<Corvel::ElementModel::CardLibrary::ICardLibrary> library;
    std::shared_ptr<Corvel::ElementModel::StructureConcepts::IStructureConcept> pile;
    {
        auto creator = MakeSuperElementCreator(kKept);
        creator->AddCard("GNODE", Fields({10, 1, 0}));
        creator->AddCard("GNODE", Fields({20, 2, 0}));
        creator->AddCard("GCOORD", Fields({1, 1, 2, 3}));
        creator->AddCard("GCOORD", Fields({2, 4, 5, 6}));
        creator->AddCard("GELMNT1", Fields({1, 1, 15, 0, 1, 2}));
        creator->AddCard("GELMNT1", Fields({2, 2, 70, 1, 1, 2}));
        // Element 2 has no GELREF1 card, so it reaches AMATRIX 1 through its additional code 1.
        creator->AddCard("AMATRIX", FieldsPadded({1}, 10, 0.0));
        creator->AddCard("SCONCEPT", Fields({1, 6, 0}));
        // Concept 1 reaches the pile value 42 only through the chain of SCONPLIS, SPROSELE and
        // SPROPILE cards.
        creator->AddCard("SCONPLIS", Fields({1, 0, 0, 20}));
        creator->AddCard("SPROSELE", Fields({20, 1, 9, 4}));
        creator->AddCard("SPROPILE", Fields({4, 1, 901, 42}));
        creator->AddCard("IDENT", Fields({1, 1, 0}));
        auto model = creator->CreateModel();
        creator.reset();
        beam = model->GetElementProvider()->GetBeamElement(1);
        matrix = model->GetElementProvider()->GetMatrixElement(2);
        mesh = model->GetMeshData();
        library = model->GetCardLibrary();
        pile = model->GetStructureConceptManager()->GetConcept(1);
    }
    ASSERT_NE(beam, nullptr);
    ASSERT_NE(matrix, nullptr);
    EXPECT_EQ(beam->GetNodeCoordinates()[1], (std::array<double, 3>{4, 5, 6}));
    EXPECT_EQ(matrix->GetMatrixData()->GetId(), 1u);
    EXPECT_EQ(matrix->GetNodeCoordinates()[0], (std::array<double, 3>{1, 2, 3}));
    // Node 2 lies on both elements.
    EXPECT_EQ(mesh->GetNodeElements(2), (Ids{1, 2}));
    EXPECT_EQ(library->GetCard("IDENT", 1), Fields({1, 1, 0}));
    EXPECT_EQ(pile->GetPileAttribute()->GetProperty901(), 42u);
}

// The model shares its managers with the creator, so its element list sees a card added later. The
// node-to-element index is built when the model is created and keeps that state. Only a new model
// sees element 2 on node 3.
TEST(Creator, CardsAddedAfterTheModelReachTheSharedManagers) {
    auto creator = MakeSuperElementCreator(kKept);
    creator->AddCard("GELMNT1", Fields({1, 1, 15, 0, 1, 2}));
    const auto model = creator->CreateModel();
    creator->AddCard("GELMNT1", Fields({2, 2, 15, 0, 2, 3}));
    EXPECT_EQ(model->GetElementProvider()->GetBeamElementIds(), (Ids{1, 2}));
    EXPECT_TRUE(model->GetMeshData()->GetNodeElements(3).empty());  // the index keeps its state
    EXPECT_EQ(creator->CreateModel()->GetMeshData()->GetNodeElements(3), (Ids{2}));
}

}  // namespace
