#pragma once
// A small jacket for the tests of the jacket route: four legs on four piles.
//
// Pile input interface file (JacketModel): nodes 1-4 the leg tops at
// (+-10, +-10, 10), nodes 5-8 the leg feet at z = -50 (the support nodes,
// boundary codes 4), and per pile k three nodes 8 + 3k - 2 .. 8 + 3k at
// z = -50 (the head, beside the foot), -70 and -90; external node numbers
// 1000 + n. Elements 1-4 legs, 5-8 top braces, 9-16 the pile elements (two
// per pile, pipe section 3 of diameter 2.4). Concepts: 1 the jacket, 2-5 the
// piles (type 6), 6-9 their elements, 10-13 their head nodes.
//
// Matrix interface file (WriteMatrixFile): the four support nodes and one
// superelement (type 70) with its stiffness blocks and loads.
#include <array>
#include <ctime>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/kobran/CardWriter.hpp"
#include "common/kobran/DataGroup.hpp"
#include "common/kobran/VrxReader.hpp"
#include "element_model/DataGroupFeeding.hpp"
#include "element_model/SuperElementModel.hpp"

namespace jacket {

using Reals = std::vector<double>;

inline const double kPlan[4][2] = {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}};

inline std::vector<std::string> DateLines() {
    std::tm local{};
    local.tm_year = 2020 - 1900;
    local.tm_mon = 1;
    local.tm_mday = 4;
    local.tm_hour = 9;
    local.tm_min = 5;
    local.tm_sec = 7;
    return IO::Kobran::DateGroupLines(local, "Model", "8.1-03   ", "04-FEB-2020", "Linux", "rig", "engineer");
}

class CardFile {
public:
    explicit CardFile(const std::string& path) : out_(path) {}
    void Card(const std::string& name, const Reals& values) { WriteCard(out_, Pad(name), values, 8); }
    void CountlessCard(const std::string& name, Reals values, const std::vector<std::string>& lines = {}) {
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
    static std::string Pad(std::string name) { return name.append(8 - name.size(), ' '); }
    std::ofstream out_;
};

struct JacketModel {
    bool ident = true;
    std::vector<std::string> date = DateLines();  // empty: no DATE card
    int supportCode = 4;                          // boundary code of the support nodes
    double headOffset = 0.0;                      // x distance of a pile head from its support node
    std::array<double, 4> dummyKey{0, 0, 0, 0};   // > 0: pile k is tied to the dummy head of that key
    std::array<std::string, 4> names{"Pile A", "Pile B", "", "Pile D"};
    bool pipeSection = true;                      // the pile elements have their pipe section
    bool generalSection = true;                   // ... and their general beam section
    bool material = true;                         // ... and their material
    int otherSectionPile = 0;                     // > 0: that pile's elements use section 5 (D 2.0, t 0.05)
    std::optional<double> pileSectionReference;   // the section reference of every pile element instead
    int materialAttributePile = 0;                // > 0: that pile has material attribute 1 (yield 4.0e8)
    double property202 = 0.0;                     // > 0: every pile has cross-section attribute 1 with it
    std::vector<Reals> extraCards;                // BEISTE cards (values) and the like
    std::vector<std::string> extraNames;
    std::vector<std::string> tdload{"Storm from north"};  // TDLOAD texts of load vectors 1, 2, ...
    std::function<void(CardFile&)> more;          // further cards before IEND
    std::optional<double> lowerEndOfPileA;        // the lower end node of the second element of pile 1

    static double Z(int node) {
        if (node <= 4) return 10.0;
        if (node <= 8) return -50.0;
        const int s = (node - 9) % 3;
        return s == 0 ? -50.0 : (s == 1 ? -70.0 : -90.0);
    }
    static int Leg(int node) { return node <= 8 ? (node - 1) % 4 : (node - 9) / 3; }
    double X(int node) const { return kPlan[Leg(node)][0] + (node > 8 && (node - 9) % 3 == 0 ? headOffset : 0.0); }
    static double Y(int node) { return kPlan[Leg(node)][1]; }

    void Write(const std::string& path) const {
        CardFile f(path);
        if (ident) f.Text(IO::Kobran::DGIDENT());
        if (!date.empty()) f.Text(IO::Kobran::DGDATE(date));
        for (int n = 1; n <= 20; ++n) f.Card("GNODE", {double(1000 + n), double(n), 6, 123456});
        for (int n = 1; n <= 20; ++n) f.Card("GCOORD", {double(n), X(n), Y(n), Z(n)});
        for (int k = 5; k <= 8; ++k) {
            const double c = supportCode;
            f.Card("BNBCD", {double(k), 6, c, c, c, c, c, c});
        }
        f.Card("MISOSEL", {1, 2.1e11, 0.3, 7850, 0, 1.2e-5, 0, 3.55e8});
        f.Card("GPIPE", {1, 0, 2.0, 0.05, 1, 1});
        f.Card("GPIPE", {2, 0, 1.0, 0.025, 1, 1});
        f.Card("GPIPE", {3, 0, 2.4, 0.06, 1, 1});
        if (generalSection) f.Card("GBEAMG", {3, 0, 0.44107, 0.6, 0.3, 0.3, 0, 0, 0.25, 0.25, 0, 0, 0, 0, 0});
        f.Card("GBEAMG", {4, 0, 0.44107, 0.6, 0.3, 0.3, 0, 0, 0.25, 0.25, 0, 0, 0, 0, 0});
        if (otherSectionPile > 0) {
            f.Card("GPIPE", {5, 0, 2.0, 0.05, 1, 1});
            f.Card("GBEAMG", {5, 0, 0.3063, 0.29, 0.145, 0.145, 0, 0, 0.2, 0.2, 0, 0, 0, 0, 0});
        }
        int e = 0;
        auto element = [&](Reals nodes, Reals reference) {
            ++e;
            Reals card{double(100 + e), double(e), 15, 0};
            for (auto n : nodes) card.push_back(n);
            f.Card("GELMNT1", card);
            reference.insert(reference.begin(), double(e));
            f.Card("GELREF1", reference);
        };
        const Reals leg{1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
        const Reals brace{1, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0};
        const Reals pile{material ? 1.0 : 9.0, 0, 0, 0, 0, 0, 0, pipeSection ? 3.0 : 4.0, 0, 0, 0};
        for (std::uint64_t k = 1; k <= 4; ++k) element({double(k), double(4 + k)}, leg);
        for (std::uint64_t k = 1; k <= 4; ++k) element({double(k), double(k % 4 + 1)}, brace);
        for (std::uint64_t k = 1; k <= 4; ++k) {
            Reals own = pile;
            if (otherSectionPile == static_cast<int>(k)) own[7] = 5.0;
            if (pileSectionReference) own[7] = *pileSectionReference;
            element({double(8 + 3 * k - 2), double(8 + 3 * k - 1)}, own);
            element({double(8 + 3 * k - 1), k == 1 && lowerEndOfPileA ? *lowerEndOfPileA : double(8 + 3 * k)}, own);
        }
        f.CountlessCard("SCONCEPT", {1, 1, 0, 0, 0, 0});
        for (int k = 1; k <= 4; ++k) {
            const double value3 = dummyKey[k - 1] > 0 ? 10.0 : 0.0;
            f.CountlessCard("SCONCEPT", {double(1 + k), 6, value3, 0, 1, 1, double(5 + k), double(9 + k)});
        }
        for (int k = 1; k <= 8; ++k) f.CountlessCard("SCONCEPT", {double(5 + k), k <= 4 ? 7.0 : 8.0, 0, 0, 0, 0});
        for (int k = 1; k <= 4; ++k) {
            if (!names[k - 1].empty()) f.CountlessCard("TDSCONC", {double(1 + k), 100, 0}, {"        " + names[k - 1]});
            f.CountlessCard("SCONMESH", {double(5 + k), 1, 2, 2, double(7 + 2 * k), double(8 + 2 * k)});
            f.CountlessCard("SCONMESH", {double(9 + k), 1, 1, 1, double(8 + 3 * k - 2)});
            f.CountlessCard("SCONPLIS", {double(1 + k), 0, 0, double(100 + k)});
            Reals selection{double(100 + k), 1, 9, double(k)};
            if (materialAttributePile == k) selection.insert(selection.end(), {3, 1});
            if (property202 > 0.0) selection.insert(selection.end(), {2, 1});
            selection[1] = double((selection.size() - 2) / 2);
            f.CountlessCard("SPROSELE", selection);
            f.CountlessCard("SPROPILE", {double(k), 2, 900, 1, 901, dummyKey[k - 1]});
        }
        if (materialAttributePile > 0) f.CountlessCard("SPROMATR", {1, 1, 300, 4.0e8});
        if (property202 > 0.0) f.CountlessCard("SPROSECT", {1, 1, 202, property202});
        for (std::size_t i = 0; i < tdload.size(); ++i) f.CountlessCard("TDLOAD", {double(i + 1), 100, 0}, {"        " + tdload[i]});
        for (std::size_t i = 0; i < extraCards.size(); ++i) f.Card(extraNames[i], extraCards[i]);
        if (more) more(f);
        f.End();
    }
    using Ids = std::vector<std::uint64_t>;
};

// The leg feet (the support nodes) at z = -50.
inline std::vector<std::array<double, 3>> Feet() {
    std::vector<std::array<double, 3>> feet;
    for (int k = 0; k < 4; ++k) feet.push_back({kPlan[k][0], kPlan[k][1], -50.0});
    return feet;
}

// The 6 x 6 block of node pair (i, j) of the condensed matrix in the matrix
// interface file, as a function of the freedoms (r, c).
using BlockFunction = std::function<double(int i, int j, int r, int c)>;

// Matrix interface file with nodes at `nodes` (x, y, z), a type-70 element on
// all of them, the blocks of every pair i <= j and the six loads of every
// node for `loadVectors` vectors (load(i, v, r)).
inline void WriteMatrixFile(const std::string& path, const std::vector<std::array<double, 3>>& nodes,
                            const BlockFunction& block, int loadVectors,
                            const std::function<double(int, int, int)>& load, bool withElement = true,
                            const std::vector<Reals>& amdisp = {}) {
    CardFile f(path);
    f.Text(IO::Kobran::DGIDENT());
    f.Text(IO::Kobran::DGDATE(DateLines()));
    const int n = static_cast<int>(nodes.size());
    for (int k = 1; k <= n; ++k) f.Card("GNODE", {double(2000 + k), double(k), 6, 123456});
    for (int k = 1; k <= n; ++k) f.Card("GCOORD", {double(k), nodes[k - 1][0], nodes[k - 1][1], nodes[k - 1][2]});
    if (withElement) {
        Reals card{1, 1, 70, 1};
        for (int k = 1; k <= n; ++k) card.push_back(double(k));
        f.Card("GELMNT1", card);
    }
    f.CountlessCard("AMATRIX", {1, 0, 3, 8, 0, 0, 0, 1, 1, 1, 4});
    for (int i = 1; i <= n; ++i) {
        for (int j = i; j <= n; ++j) {
            Reals values{1, double(i), double(j), 6006};
            for (int c = 0; c < 6; ++c) {
                for (int r = 0; r < 6; ++r) values.push_back(block(i, j, r, c));
            }
            f.CountlessCard("AMDSTIFF", values);
        }
    }
    for (int v = 1; v <= loadVectors; ++v) {
        for (int i = 1; i <= n; ++i) {
            Reals values{1, double(i), double(v), 0, 6};
            for (int r = 0; r < 6; ++r) values.push_back(load(i, v, r));
            f.CountlessCard("AMDLOAD", values);
        }
    }
    for (const auto& d : amdisp) f.CountlessCard("AMDDISP", d);
    f.End();
}

// The element model of a file, made as the interface-file set-up makes it.
inline std::unique_ptr<Corvel::ElementModel::SuperElementModel::ISuperElementModel> ReadModel(const std::string& path) {
    IO::Kobran::VrxReader reader;
    reader.Read(path);
    auto creator = Corvel::ElementModel::SuperElementModel::MakeSuperElementCreator(
        {"DATE", "IDENT", "BEISTE", "TDLOAD", "AMDDISP", "MGSPRNG", "BNDISPL", "BNLOAD"});
    Corvel::ElementModel::SuperElementModel::AddDataGroupsToCreator(reader.GetDataGroups(), *creator);
    return creator->CreateModel();
}

// "JACKM21.VRX" with a superelement on `nodes` of unit blocks and one load
// vector of zero loads, and its element model.
inline std::unique_ptr<Corvel::ElementModel::SuperElementModel::ISuperElementModel> UnitMatrixModel(
    const std::vector<std::array<double, 3>>& nodes) {
    WriteMatrixFile(
        "JACKM21.VRX", nodes, [](int, int, int r, int k) { return r == k ? 1.0 : 0.0; }, 1,
        [](int, int, int) { return 0.0; });
    return ReadModel("JACKM21.VRX");
}

}  // namespace jacket
