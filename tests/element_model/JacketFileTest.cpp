// A small jacket superstructure written by the card writer and read back by
// the formatted reader: four legs with top braces, four piles of two elements
// below the leg feet, pipe sections, two materials, boundary codes, pile
// concepts with attributes and one superelement stiffness matrix.
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>

#include "TempDir.hpp"
#include "common/kobran/CardWriter.hpp"
#include "common/kobran/DataGroup.hpp"
#include "common/kobran/VrxReader.hpp"
#include "element_model/DataGroupFeeding.hpp"
#include "element_model/SuperElementModel.hpp"

namespace {

using namespace Corvel::ElementModel::SuperElementModel;
using Ids = std::vector<std::uint64_t>;
using Reals = std::vector<double>;

// Card names handed to the creator; the last test reads IDENT and DATE back from the card library.
const std::set<std::string> kKept{"DATE", "IDENT", "BEISTE", "TDLOAD", "AMDDISP", "MGSPRNG", "BNDISP", "BNLOAD"};

// Leg positions in plan; node k (1..4) is the top of leg k, node 4 + k its
// foot and the head of pile k, nodes 8 + 2k - 1 and 8 + 2k the pile nodes below.
const double kPlan[4][2] = {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}};
constexpr double kTop = 10.0, kFoot = -50.0;

// Leg tops stand at 10 and feet at -50. Pile nodes alternate, odd ones at -70 and even ones at
// -90, so node 9 is at -70 and node 10 at -90.
double Z(int node) {
    if (node <= 4) return kTop;
    if (node <= 8) return kFoot;
    return (node % 2 == 1) ? -70.0 : -90.0;
}
// Zero-based leg of a node. Nodes 1 to 8 use (node - 1) % 4, so 6 is leg 1. Pile nodes come in
// pairs, so 9 and 10 are leg 0 and 15 and 16 are leg 3.
int Leg(int node) { return node <= 8 ? (node - 1) % 4 : (node - 9) / 2; }

// Stiffness term (i, j) of the 6 x 6 block of node pair (1, 1), symmetric.
double Stiffness(int i, int j) { return i == j ? 1.0e9 * (i + 1) : -1.0e6 * (i + j + 2); }

// Writes cards one after another to a file. End must be called before the file is read, as it
// writes the IEND card and closes the stream.
class JacketFile {
public:
    explicit JacketFile(const std::string& path) : out_(path) {}

    // An ordinary card: its values; the reader puts the field count in front.
    void Card(const std::string& name, const Reals& values) { WriteCard(out_, Pad(name), values, 8); }
    // A count-less card carries its own field count as its first value. The
    // numbers of a text card stay on its first line (at most four).
    void CountlessCard(const std::string& name, Reals values, const std::vector<std::string>& lines = {}) {
        // The count includes itself, so {1, 100, 0} is written as {4, 1, 100, 0}.
        values.insert(values.begin(), double(values.size() + 1));
        WriteCard(out_, Pad(name), values, 8);
        for (const auto& line : lines) out_ << line << '\n';
    }
    void Text(const IO::Kobran::DataGroup& card) {
        WriteCard(out_, card.GetName(), card.GetNumbers(), 8);
        for (const auto& line : card.GetTextLines()) out_ << line << '\n';
    }
    void End() {
        IO::Kobran::WriteIendCard(out_);
        out_.close();
    }

private:
    // Pads a card name with spaces to eight characters, so GNODE gains three spaces.
    static std::string Pad(std::string name) { return name.append(8 - name.size(), ' '); }
    std::ofstream out_;
};

// A fixed time makes the DATE card the same on each run, so the test can compare it line by line.
// tm_mon counts from 0, so 1 is February, and tm_year counts from 1900.
std::vector<std::string> DateLines() {
    std::tm local{};
    local.tm_year = 2020 - 1900;
    local.tm_mon = 1;
    local.tm_mday = 4;
    local.tm_hour = 9;
    local.tm_min = 5;
    local.tm_sec = 7;
    return IO::Kobran::DateGroupLines(local, "Tavrin", "7.6.0.81  ", "04-FEB-2020", "Linux", "rig", "engineer");
}

// Cards come before the cards they depend on. The stiffness block precedes its AMATRIX,
// coordinates run from node 16 down to 1, and the name of concept 5 precedes its SCONCEPT card, so
// the reader must match each card by number.
void WriteJacket(const std::string& path) {
    JacketFile f(path);
    f.Text(IO::Kobran::DGIDENT());
    f.Text(IO::Kobran::DGDATE(DateLines()));
    // The stiffness block comes before its matrix and waits for it.
    Reals block{1, 1, 1, 6006};
    // The column index j runs outermost, so value i of column j lands at 6 * j + i, the index the
    // SuperelementMatrix test reads back.
    for (int j = 0; j < 6; ++j) {
        for (int i = 0; i < 6; ++i) block.push_back(Stiffness(i, j));
    }
    f.CountlessCard("AMDSTIFF", block);
    // Internal node n gets external number 1000 + n, as NodesCoordinatesAndMesh checks.
    for (int n = 1; n <= 16; ++n) f.Card("GNODE", {double(1000 + n), double(n), 6, 123456});
    for (int n = 16; n >= 1; --n) f.Card("GCOORD", {double(n), kPlan[Leg(n)][0], kPlan[Leg(n)][1], Z(n)});
    // Node 2 is written with a last code of 9, which the test expects back as -1. Nodes 10, 12, 14
    // and 16, the lowest pile nodes, get code 4 in all six places.
    f.Card("BNBCD", {2, 6, 1, 1, 1, 0, 0, 9});
    for (int k = 1; k <= 4; ++k) f.Card("BNBCD", {double(8 + 2 * k), 6, 4, 4, 4, 4, 4, 4});
    f.Card("MISOSEL", {1, 2.1e11, 0.3, 7850, 0, 1.2e-5, 0, 3.55e8});
    f.Card("MISOSEL", {2, 2.05e11, 0.3, 7850, 0, 1.2e-5, 0, 4.2e8});
    // Only material 1 gets a name; material 2 keeps an empty one, as the pile checks show.
    f.CountlessCard("TDMATER", {1, 100, 0}, {"        S355"});
    f.Card("GPIPE", {1, 0, 2.0, 0.05, 1, 1});
    f.Card("GPIPE", {2, 0, 1.0, 0.025, 1, 1});
    f.Card("GPIPE", {3, 0, 2.4, 0.06, 1, 1});
    // Sections 1 and 3 are named; section 2 of the braces is not.
    f.CountlessCard("TDSECT", {1, 100, 0}, {"        LEG"});
    f.CountlessCard("TDSECT", {3, 100, 0}, {"        PILE"});
    // Elements 1-4 legs, 5-8 top braces, 9-16 piles, 17 the superelement.
    int e = 0;
    // Each call numbers the next element e, with external id 100 + e. It writes a GELREF1 card,
    // with e put in front of the reference, only when a reference is given; the superelement
    // passes none.
    auto element = [&](double type, double code, Ids nodes, Reals reference) {
        ++e;
        Reals card{double(100 + e), double(e), type, code};
        for (auto n : nodes) card.push_back(double(n));
        f.Card("GELMNT1", card);
        if (reference.empty()) return;
        reference.insert(reference.begin(), double(e));
        f.Card("GELREF1", reference);
    };
    // With e in front and the count added by the reader, these values land at v[2] for material
    // and v[9] for section. Legs use material 1 with section 1, and braces material 1 with section
    // 2.
    const Reals leg{1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
    const Reals brace{1, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0};
    // Material 2 and section -1, so the last two values, -1 and 3, are the sections of the two
    // nodes. The test expects the pile's pipe section to be section 3, PILE.
    const Reals pile{2, 0, 0, 0, 0, 0, 0, -1, 0, 0, 0, -1, 3};  // section by node: (-1, 3)
    for (std::uint64_t k = 1; k <= 4; ++k) element(15, 0, {k, 4 + k}, leg);
    // k % 4 + 1 closes the ring: brace 4 joins node 4 to node 1.
    for (std::uint64_t k = 1; k <= 4; ++k) element(15, 0, {k, k % 4 + 1}, brace);
    for (std::uint64_t k = 1; k <= 4; ++k) {
        // For k = 1 the two pile elements run from foot node 5 to node 9 and from 9 to 10.
        element(15, 0, {4 + k, 7 + 2 * k}, pile);
        element(15, 0, {7 + 2 * k, 8 + 2 * k}, pile);
    }
    // Superelement 17, type 70 with code 1, over the four feet. Its matrix data is expected to be
    // matrix 1.
    element(70, 1, {5, 6, 7, 8}, {});
    f.CountlessCard("AMATRIX", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // Load block of matrix 1 for key (1, 5), followed by 0, the count 6 and the six values that
    // GetLoad returns.
    f.CountlessCard("AMDLOAD", {1, 1, 5, 0, 6, 1e3, 2e3, 3e3, 4e3, 5e3, 6e3});
    // Concepts: 1 the jacket, 2-5 the piles, 6-9 their elements, 10-13 their heads.
    f.CountlessCard("TDSCONC", {5, 100, 0}, {"        Pile D"});  // before its concept
    f.CountlessCard("SCONCEPT", {1, 1, 0, 0, 0, 0});
    // Pile concepts 2 to 5, of type 6, refer to concepts 5 + k and 9 + k, which the test reads
    // back as IdListA and IdListB.
    for (int k = 1; k <= 4; ++k) f.CountlessCard("SCONCEPT", {double(1 + k), 6, 0, 0, 1, 1, double(5 + k), double(9 + k)});
    // Concepts 6 to 9 get type 7, and 10 to 13 get type 8.
    for (int k = 1; k <= 8; ++k) f.CountlessCard("SCONCEPT", {double(5 + k), k <= 4 ? 7.0 : 8.0, 0, 0, 0, 0});
    for (int k = 1; k <= 3; ++k) {
        // Concepts 2, 3 and 4 are named Pile A, B and C, as 'A' + k - 1 steps through the letters.
        f.CountlessCard("TDSCONC", {double(1 + k), 100, 0}, {std::string("        Pile ") + char('A' + k - 1)});
    }
    for (int k = 1; k <= 4; ++k) {
        // Concept 5 + k lists 7 + 2k and 8 + 2k, the two elements of pile k, and concept 9 + k
        // lists the single id 4 + k.
        f.CountlessCard("SCONMESH", {double(5 + k), 1, 2, 2, double(7 + 2 * k), double(8 + 2 * k)});
        f.CountlessCard("SCONMESH", {double(9 + k), 1, 1, 1, double(4 + k)});
        // Each pile concept refers to 100, the first value of the SPROSELE card below. The test
        // expects pile, cross-section and material attributes on all four piles and none on
        // concept 1.
        f.CountlessCard("SCONPLIS", {double(1 + k), 0, 0, 100});
    }
    f.CountlessCard("SPROSELE", {100, 3, 9, 1, 2, 1, 3, 1});
    f.CountlessCard("SPROPILE", {1, 2, 900, 1, 901, 3});
    f.CountlessCard("SPROSECT", {1, 2, 202, 2.4, 203, 0.06});
    f.CountlessCard("SPROMATR", {1, 1, 300, 4.2e8});
    f.End();
}

// The file is written to and read from the current directory; each test creates a TempDir before
// calling this. The reader's data groups then feed a creator that keeps the kKept cards.
std::unique_ptr<ISuperElementModel> ReadJacket() {
    WriteJacket("JACKET.FEM");
    IO::Kobran::VrxReader reader;
    reader.Read("JACKET.FEM");
    auto creator = MakeSuperElementCreator(kKept);
    AddDataGroupsToCreator(reader.GetDataGroups(), *creator);
    return creator->CreateModel();
}

TEST(JacketFile, NodesCoordinatesAndMesh) {
    testsupport::TempDir dir;
    const auto model = ReadJacket();
    const auto nodes = model->GetNodeManager();
    ASSERT_EQ(nodes->GetNumberOfNodes(), 16u);
    for (int n = 1; n <= 16; ++n) {
        EXPECT_EQ(nodes->GetExternalNodeId(n), 1000u + n);
        EXPECT_EQ(nodes->GetNodeCoordinates(n), (std::array<double, 3>{kPlan[Leg(n)][0], kPlan[Leg(n)][1], Z(n)}));
    }
    const auto mesh = model->GetMeshData();
    EXPECT_EQ(mesh->GetNumberOfElements(), 17u);
    // Node 1 belongs to leg 1 and to braces 5 (node 1 to 2) and 8 (node 4 to 1), listed in
    // ascending order.
    EXPECT_EQ(mesh->GetNodeElements(1), (Ids{1, 5, 8}));      // leg 1, braces 1-2 and 4-1
    EXPECT_EQ(mesh->GetNodeElements(5), (Ids{1, 9, 17}));     // leg foot, pile head, superelement
    EXPECT_EQ(mesh->GetElementNodes(17), (Ids{5, 6, 7, 8}));
    const auto bc = model->GetNodePropertyLookUp();
    // Boundary code nodes come back in ascending order.
    EXPECT_EQ(bc->GetBoundaryCodeNodes(), (Ids{2, 10, 12, 14, 16}));
    EXPECT_EQ(bc->GetBoundaryCodes(2), (std::vector<std::int32_t>{1, 1, 1, 0, 0, -1}));
    EXPECT_EQ(bc->GetBoundaryCodes(16), (std::vector<std::int32_t>(6, 4)));
}

TEST(JacketFile, BeamsWithSectionsAndMaterials) {
    testsupport::TempDir dir;
    const auto model = ReadJacket();
    const auto provider = model->GetElementProvider();
    EXPECT_EQ(provider->GetBeamElementIds(), (Ids{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
    EXPECT_EQ(provider->GetMatrixElementIds(), (Ids{17}));
    // Element 2 is the second leg, so its second node is foot 6 on leg 1, at (10, -10, -50).
    const auto leg = provider->GetBeamElement(2);
    EXPECT_EQ(leg->GetPipeSection()->GetName(), "LEG");
    EXPECT_EQ(leg->GetPipeSection()->GetValue3(), 2.0);
    EXPECT_EQ(leg->GetPipeSection()->GetValue4(), 0.05);
    EXPECT_EQ(leg->GetMaterial()->GetName(), "S355");
    EXPECT_EQ(leg->GetMaterial()->GetYoungsModulus(), 2.1e11);
    EXPECT_EQ(leg->GetMaterial()->GetValue6(), 1.2e-5);
    EXPECT_EQ(leg->GetMaterial()->GetValue8(), 3.55e8);
    EXPECT_EQ(leg->GetNodeCoordinates()[1], (std::array<double, 3>{10, -10, kFoot}));
    // Element 6 is the brace from node 2 to 3, using the unnamed section 2, whose third value is
    // 1.0.
    const auto brace = provider->GetBeamElement(6);
    EXPECT_EQ(brace->GetPipeSection()->GetName(), "");
    EXPECT_EQ(brace->GetPipeSection()->GetValue3(), 1.0);
    EXPECT_EQ(brace->GetNodes(), (Ids{2, 3}));
    // Element 16 is the lower element of pile 4, from node 15 to 16. Node 16 is on leg 3 at (-10,
    // 10, -90).
    const auto pile = provider->GetBeamElement(16);
    EXPECT_EQ(pile->GetPipeSection()->GetName(), "PILE");
    EXPECT_EQ(pile->GetPipeSection()->GetValue4(), 0.06);
    EXPECT_EQ(pile->GetMaterial()->GetValue8(), 4.2e8);
    EXPECT_EQ(pile->GetMaterial()->GetName(), "");
    EXPECT_EQ(pile->GetNodeCoordinates()[1], (std::array<double, 3>{-10, 10, -90}));
    EXPECT_EQ(pile->GetCategory(), 2);
}

TEST(JacketFile, SuperelementMatrix) {
    testsupport::TempDir dir;
    const auto model = ReadJacket();
    const auto matrix = model->GetElementProvider()->GetMatrixElement(17);
    ASSERT_NE(matrix, nullptr);
    const auto data = matrix->GetMatrixData();  // material 0: the additional type code 1
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetId(), 1u);
    const auto block = data->GetStiffness({1, 1});
    ASSERT_EQ(block.size(), 36u);
    for (int j = 0; j < 6; ++j) {
        // Values come back in the order they were written, column j outermost.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(block[6 * j + i], Stiffness(i, j)) << i << "," << j;
    }
    EXPECT_EQ(data->GetLoad({1, 5}), (Reals{1e3, 2e3, 3e3, 4e3, 5e3, 6e3}));
    EXPECT_EQ(data->GetStiffnessKeys().size(), 1u);
    // Node index 2 of the superelement is node 7, on leg 2 at foot level.
    EXPECT_EQ(matrix->GetNodeCoordinates()[2], (std::array<double, 3>{10, 10, kFoot}));
}

TEST(JacketFile, PileConceptsAndAttributes) {
    testsupport::TempDir dir;
    const auto model = ReadJacket();
    // concepts[k] is concept k + 1, so index 0 is the jacket concept 1 and indices 1 to 4 are the
    // piles.
    const auto concepts = model->GetStructureConceptManager()->GetConcepts();
    ASSERT_EQ(concepts.size(), 13u);
    const char* names[] = {"Pile A", "Pile B", "Pile C", "Pile D"};
    for (int k = 1; k <= 4; ++k) {
        const auto pile = concepts[k];
        EXPECT_EQ(pile->GetConceptType(), 6);
        EXPECT_EQ(pile->GetName(), names[k - 1]);
        ASSERT_EQ(pile->GetIdListA(), (std::vector<std::int64_t>{5 + k}));
        ASSERT_EQ(pile->GetIdListB(), (std::vector<std::int64_t>{9 + k}));
        const auto members = model->GetStructureConceptManager()->GetConcept(5 + k);
        EXPECT_EQ(members->GetMeshMembers2(), (Ids{std::uint64_t(7 + 2 * k), std::uint64_t(8 + 2 * k)}));
        const auto head = model->GetStructureConceptManager()->GetConcept(9 + k);
        EXPECT_EQ(head->GetMeshMembers1(), (Ids{std::uint64_t(4 + k)}));
        ASSERT_NE(pile->GetPileAttribute(), nullptr);
        EXPECT_EQ(pile->GetPileAttribute()->GetProperty900(), 1);
        EXPECT_EQ(pile->GetPileAttribute()->GetProperty901(), 3u);
        EXPECT_EQ(pile->GetCrossSectionAttribute()->GetProperty202(), 2.4);
        EXPECT_EQ(pile->GetCrossSectionAttribute()->GetProperty203(), 0.06);
        EXPECT_EQ(pile->GetMaterialAttribute()->GetProperty300(), 4.2e8);
        EXPECT_EQ(pile->GetSegmentAttribute(), nullptr);
    }
    EXPECT_EQ(concepts[0]->GetPileAttribute(), nullptr);
    EXPECT_EQ(concepts[0]->GetConceptType(), 1);
}

// The card library and a beam are held in shared pointers that outlive the model's scope, and the
// test checks that they still answer afterwards.
TEST(JacketFile, KeptCardsAndPartsAfterTheModelIsReleased) {
    testsupport::TempDir dir;
    std::shared_ptr<Corvel::ElementModel::CardLibrary::ICardLibrary> library;
    std::shared_ptr<IBeamElement> pile;
    {
        const auto model = ReadJacket();
        library = model->GetCardLibrary();
        pile = model->GetElementProvider()->GetBeamElement(9);
    }
    // The identification card as written (1, 1, 0) read back with its count
    // and the reader's zero padding to four values.
    EXPECT_EQ(library->GetCards("IDENT"), (std::vector<Reals>{{5, 1, 1, 0, 0}}));
    const auto date = library->GetTextCard("DATE", 1);
    ASSERT_EQ(date.size(), 4u);
    EXPECT_EQ(date, DateLines());
    EXPECT_EQ(date[1].substr(24, 7), "Tavrin ");
    EXPECT_EQ(date[0].substr(18, 11), "04-Feb-2020");
    EXPECT_EQ(pile->GetPipeSection()->GetName(), "PILE");
    // Element 9 is the upper element of pile 1, with material 2 and first node 5 on leg 0.
    EXPECT_EQ(pile->GetMaterial()->GetYoungsModulus(), 2.05e11);
    EXPECT_EQ(pile->GetNodeCoordinates()[0], (std::array<double, 3>{-10, -10, kFoot}));
}

}  // namespace
