// Random cards fed to the model creator: whatever the cards hold, building
// and querying the model either succeeds or ends in one of the documented
// exceptions; it never crashes, reads past a card or allocates without bound.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <new>
#include <random>
#include <stdexcept>

#include "common/kobran/DataGroup.hpp"
#include "element_model/DataGroupFeeding.hpp"
#include "element_model/SuperElementModel.hpp"

namespace {

using namespace Corvel::ElementModel::SuperElementModel;
using IO::Kobran::DataGroup;

// Besides real card names, the list holds a lower-case name, a name with a leading tab and an
// empty name, so name matching is fuzzed as well.
const char* const kNames[] = {
    "GNODE   ", "GCOORD  ", "GELMNT1 ", "GELREF1 ", "BNBCD   ", "BNTRCOS ", "BNDOF   ", "BNMASS  ", "BLDEP   ",
    "BNIEQ   ", "MISOSEL ", "AMATRIX ", "AMDLOAD ", "AMDSTIFF", "GPIPE   ", "GBEAMG  ", "SCONCEPT", "SCONMESH",
    "SCONPLIS", "SPROSELE", "SPROSECT", "SPROMATR", "SPROSEGM", "SPROHYDR", "SPROCODE", "SPROORIE", "SPROECCE",
    "SPROPILE", "SPROSOIL", "IDENT   ", "DATE    ", "BEISTE  ", "TDLOAD  ", "TDMATER ", "TDSECT  ", "TDSCONC ",
    "TEXT    ", "GELTH   ", "gnode", "\tGNODE", "",
};

// The generator is deterministic, so the same seed gives the same card sequence and a failing file
// can be replayed.
class CardSource {
public:
    explicit CardSource(std::uint32_t seed) : random_(seed) {}

    // One card in four gets 0 to 3 numbers, so cards with no numbers or with only a count are
    // common; the others get up to 39. One card in five also gets up to two text lines, each a run
    // of one repeated letter.
    DataGroup Next() {
        const std::string name = kNames[Pick(std::size(kNames))];
        std::vector<double> numbers;
        const std::size_t count = Pick(4) == 0 ? Pick(4) : Pick(40);
        for (std::size_t i = 0; i < count; ++i) numbers.push_back(Value(i));
        DataGroup card(name, numbers);
        if (Pick(5) == 0) {
            std::vector<std::string> lines;
            for (std::size_t i = Pick(3); i > 0; --i) lines.push_back(std::string(Pick(20), 'A' + char(Pick(26))));
            card.SetTextLines(lines);
        }
        return card;
    }

private:
    // Draws uniformly from [0, n - 1]; every call here passes an n of at least 1.
    std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }

    // Mostly small numbers that hit the next free ids, kinds and codes; now and
    // then a fraction, a negative, a huge or a non-finite value.
    double Value(std::size_t position) {
        // These values cover halves that round differently, values past the 32-bit and 64-bit
        // ranges, non-finite values and a spread of mid-size whole numbers.
        static const double special[] = {
            -1.0, -2.0, -3.0, -0.5, 0.5, 1.5, 2.5, 1e12, -1e12, 1e19, -1e19, 9.3e18, 2147483648.0,
            6006.0, 1001.0, 2003.0, 4.0e9, std::numeric_limits<double>::infinity(),
            -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(), 5000.0, 65536.0,
            200.0, 202.0, 300.0, 600.0, 900.0, 901.0, 70.0, 15.0, 10.0, 23.0,
        };
        // One draw in ten is special, one is a real number in [-10, 10), and eight are small
        // integers. In the first three positions the integers stay below 8, so the leading fields
        // repeat often.
        switch (Pick(10)) {
        case 0: return special[Pick(std::size(special))];
        case 1: return std::uniform_real_distribution<double>(-10.0, 10.0)(random_);
        default: return double(Pick(position < 3 ? 8 : 14));
        }
    }

    std::mt19937 random_;
};

// Calls every query of the model; per-node section queries may throw their
// documented std::runtime_error.
void Query(const ISuperElementModel& model) {
    const auto nodes = model.GetNodeManager();
    const auto mesh = model.GetMeshData();
    const std::uint64_t nodeCount = nodes->GetNumberOfNodes();
    // The loop starts at 0 and runs two past the node count, so every lookup must cope with
    // out-of-range indices without reading past its storage.
    for (std::uint64_t n = 0; n <= nodeCount + 2; ++n) {
        (void)nodes->GetNodeCoordinates(n);
        (void)nodes->GetExternalNodeId(n);
        (void)mesh->GetNodeElements(n);
        (void)mesh->GetNodeShortValue(n);
    }
    const auto provider = model.GetElementProvider();
    // Element lookups likewise go one index past the end.
    for (std::uint64_t e = 0; e <= mesh->GetNumberOfElements() + 1; ++e) (void)mesh->GetElementNodes(e);
    for (const std::uint64_t id : provider->GetBeamElementIds()) {
        const auto beam = provider->GetBeamElement(id);
        // A failed ASSERT only returns from Query, so the caller checks HasFatalFailure to stop
        // the run.
        ASSERT_NE(beam, nullptr);
        (void)beam->GetNodeCoordinates();
        (void)beam->GetMaterial();
        (void)beam->HasAdditionalCodeOne();
        (void)beam->HasAdditionalCodeOneTwoOrMinusTwo();
        // Section lookups may throw std::runtime_error for a malformed reference. Any other
        // exception still fails the test.
        try {
            (void)beam->GetPipeSection();
            (void)beam->GetGeneralBeamSection();
        } catch (const std::runtime_error&) {
        }
    }
    for (const std::uint64_t id : provider->GetMatrixElementIds()) {
        const auto matrix = provider->GetMatrixElement(id);
        ASSERT_NE(matrix, nullptr);
        (void)matrix->GetNodeCoordinates();
        // A matrix element may have no matrix data; its coordinates are queried either way.
        if (const auto data = matrix->GetMatrixData()) {
            for (const auto& key : data->GetStiffnessKeys()) (void)data->GetStiffness(key);
            for (const auto& key : data->GetLoadKeys()) (void)data->GetLoad(key);
        }
    }
    const auto properties = model.GetNodePropertyLookUp();
    for (const auto n : properties->GetBoundaryCodeNodes()) (void)properties->GetBoundaryCodes(n);
    for (const auto n : properties->GetMassNodes()) (void)properties->GetMasses(n);
    for (const auto n : properties->GetTransformationNodes()) {
        (void)properties->GetFirstTransformation(n);
        (void)properties->GetSecondTransformation(n);
    }
    for (const auto& sc : model.GetStructureConceptManager()->GetConcepts()) {
        ASSERT_NE(sc, nullptr);
        (void)sc->GetIdListA();
        (void)sc->GetMeshMembers1();
        (void)sc->GetPileAttribute();
        (void)sc->GetCrossSectionAttribute();
        (void)sc->GetMaterialAttribute();
        (void)sc->GetSegmentAttribute();
        (void)sc->GetHydroDynamicAttribute();
        (void)sc->GetCodeCheckAttribute();
    }
    const auto library = model.GetCardLibrary();
    // These names are in the creator's kept set, so the library may hold cards under them.
    for (const char* name : {"IDENT", "DATE", "BEISTE", "TDLOAD"}) {
        (void)library->GetCards(name);
        (void)library->GetTextCards(name);
        (void)library->GetNumberOfCards(name);
    }
}

TEST(CreatorFuzz, RandomCardsNeverCrash) {
    const auto start = std::chrono::steady_clock::now();
    const auto budget = std::chrono::seconds(6);
    CardSource source(20261215u);
    int built = 0, failed = 0;
    // The run stops after 4000 files or 6 seconds, whichever comes first. Each file has between 1
    // and 60 cards.
    for (int file = 0; file < 4000 && std::chrono::steady_clock::now() - start < budget; ++file) {
        std::vector<DataGroup> cards;
        const int count = 1 + file % 60;
        for (int i = 0; i < count; ++i) cards.push_back(source.Next());
        auto creator = MakeSuperElementCreator({"DATE", "IDENT", "BEISTE", "TDLOAD", "GNODE"});
        try {
            AddDataGroupsToCreator(cards, *creator);
            ++built;
        } catch (const std::bad_alloc&) {
            FAIL() << "allocation failure in file " << file;
        } catch (const std::runtime_error&) {
            ++failed;
        } catch (const std::logic_error&) {  // std::out_of_range, std::length_error
            ++failed;
        }
        // The model is built even after a rejected file, so partly fed managers must still form a
        // usable model. The creator is released before querying, so the model has to stand on its
        // own.
        const auto model = creator->CreateModel();
        creator.reset();
        Query(*model);
        if (HasFatalFailure()) return;
    }
    // Both counters must have grown, which shows the generator reaches both accepted and rejected
    // files.
    EXPECT_GT(built, 0);
    EXPECT_GT(failed, 0);
}

}  // namespace
