#pragma once
// Soil data files ("VASKOL.VRX") for the tests, written card by card with the
// shared card writer in the record order of the soil-data generator. Curve
// points follow simple formulas so that the expected table values can be
// worked out by hand:
//   curve kind k (0 p-y, 1 t-z, 2 Q-z), layer L, diameter d, point i = 0..n-1:
//   resistance = 1000 k + 100 L + 10 d + i, displacement = 0.125 (i + 1) (exact at eight digits);
//   A = 1 + k, B = 2 + k, C = (p-y: the layer's flag, else -1).
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/kobran/CardWriter.hpp"

namespace soilfixture {

inline double Resistance(int kind, int L, int d, int i) { return 1000.0 * kind + 100.0 * L + 10.0 * d + i; }
inline double Displacement(int i) { return 0.125 * (i + 1); }

struct Layer {
    double zbotm = 0, gameff = 0, phir = 0, sured = 0, nu = 0, E = 0, G = 0;
    int flag = 0;  // p-y value C
};

struct Profile {
    int P = 1;
    std::string label = "No given profile name";  // revision 5: 10 characters
    std::string title = "Soil profile";
    double date = 0;                                // 20090901 for revision 5
    double zsea = 0, scrgen = 0;
    double esol0 = 1.0e7, esol1 = 1.0e6, sigref = 1, posavr = 0.3;
    std::vector<double> diam{1.0};
    std::vector<std::vector<double>> dsp;           // per level: z, x, y, zz, hole
    std::vector<Layer> layers;
    int points = 5;                                 // points of every p-y, t-z, Q-z curve
    // Monopile curves, key (record name, d, L), points as written (second coordinate first).
    std::map<std::tuple<std::string, int, int>, std::vector<std::pair<double, double>>> mono;
};

// Changes a record before it is written: called with the name and the key
// values and the numbers (count first); clearing the numbers leaves the record
// out.
using Tamper = std::function<void(const std::string& name, std::vector<double>& numbers)>;

inline std::string Pad(std::string s, std::size_t n) {
    s.resize(n, ' ');
    return s;
}

inline void Put(std::ostream& out, const Tamper& tamper, const std::string& name, std::vector<double> numbers) {
    if (tamper) tamper(name, numbers);
    if (numbers.empty()) return;
    WriteCard(out, name, numbers, 8);
}

inline void WriteProfile(std::ostream& out, const Profile& p, const Tamper& tamper) {
    const int numlay = static_cast<int>(p.layers.size());
    const int numdia = static_cast<int>(p.diam.size());
    const int numdsp = static_cast<int>(p.dsp.size());
    {
        std::vector<double> n{4, double(p.P), 100.0 + p.label.size(), 100.0 + p.title.size()};
        if (tamper) tamper("TSOILPRF", n);
        if (!n.empty()) {
            WriteCard(out, "TSOILPRF", n, 8);
            out << "        " << p.label << "\n        " << p.title << "\n";
        }
    }
    for (int d = 1; d <= numdia; ++d) Put(out, tamper, "RDSOILDI", {4, double(p.P), double(d), p.diam[d - 1]});
    Put(out, tamper, "RDSOIPRF",
        {13, double(p.P), p.date, p.zsea, p.scrgen, double(numlay), 0, double(numdsp), double(numdia), p.esol0, p.esol1,
         p.sigref, p.posavr});
    for (int k = 1; k <= numdsp; ++k) {
        std::vector<double> n{8, double(p.P), double(k)};
        n.insert(n.end(), p.dsp[k - 1].begin(), p.dsp[k - 1].end());
        Put(out, tamper, "RDSOIDSP", n);
    }
    for (int L = 1; L <= numlay; ++L) {
        const Layer& l = p.layers[L - 1];
        Put(out, tamper, "RVSOILAY",
            {17, double(p.P), double(L), l.zbotm, 0.5, 1.0, l.gameff, l.phir, l.sured, 0, 0, l.nu, l.E, l.G, 1, 2, 3});
    }
    const char* names[3] = {"RVSOILPY", "RVSOILTZ", "RVSOILQZ"};
    const int order[3] = {0, 2, 1};  // p-y, Q-z, t-z
    for (int L = 1; L <= numlay; ++L)
        for (int d = 1; d <= numdia; ++d)
            for (int k : order) {
                std::vector<double> n{double(2 * p.points + 8), double(p.P), double(d), double(L), 1.0 + k, 2.0 + k,
                                      k == 0 ? double(p.layers[L - 1].flag) : -1.0, double(p.points)};
                for (int i = 0; i < p.points; ++i) {
                    n.push_back(Resistance(k, L, d, i));
                    n.push_back(Displacement(i));
                }
                Put(out, tamper, names[k], n);
            }
    for (int L = 1; L <= numlay; ++L)
        for (int d = 1; d <= numdia; ++d)
            for (const char* name : {"RVSOILBM", "RVSOILDM", "RVSOILBS"}) {
                auto it = p.mono.find({name, d, L});
                if (it == p.mono.end()) continue;
                std::vector<double> n{double(2 * it->second.size() + 5), double(p.P), double(d), double(L),
                                      double(it->second.size())};
                for (const auto& pt : it->second) {
                    n.push_back(pt.first);
                    n.push_back(pt.second);
                }
                Put(out, tamper, name, n);
            }
}

inline void WriteSoilFile(const std::string& path, const std::vector<Profile>& profiles, const Tamper& tamper = {}) {
    std::ofstream out(path);
    WriteCard(out, "IDENT   ", {1, 1, 0}, 8);
    for (const Profile& p : profiles) WriteProfile(out, p, tamper);
    IO::Kobran::WriteIendCard(out);
}

// A profile of `layers` layers and the given diameters, levels 10, 20, ...
inline Profile MakeProfile(int P, int layers, std::vector<double> diam) {
    Profile p;
    p.P = P;
    p.diam = std::move(diam);
    for (int L = 1; L <= layers; ++L) {
        Layer l;
        l.zbotm = 10.0 * L;
        l.gameff = 9.0 + L;
        l.phir = 30.0 + L;
        l.sured = 0.0;
        l.nu = 0.3;
        l.E = 2.6e7 * L;
        l.G = 1.0e7 * L;
        l.flag = L % 2;
        p.layers.push_back(l);
    }
    return p;
}

}  // namespace soilfixture
