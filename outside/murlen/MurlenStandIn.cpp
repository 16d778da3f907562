// Stand-in of the outside solver's superelement (library "libMurlen.so"): a
// small superstructure read from the model file of the working directory is
// condensed to the nodes the caller retains (the Schur complement, through
// LAPACKE), its blocks and reduced loads are served node by node, and the
// displacements handed back are completed for the condensed nodes at Finish.
// See README.md for the model file and the steps it can be told to fail.
#include <lapacke.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "MurlenNativeAPI.hpp"

namespace {

using Corvel::Murlen::API::IMurlenSchurComplement;

// All three files are relative to the working directory.
constexpr const char* kModelFile = "murlen_model.txt";
constexpr const char* kResultFile = "murlen_displacements.txt";
constexpr const char* kListing = "Murlen.lis";

// Opens the listing in append mode on every call, so the notes of all objects and runs accumulate
// in order.
void Note(const std::string& line) {
    std::ofstream lis(kListing, std::ios::app);
    lis << line << '\n';
}

// What the model file says should go wrong: a step, and the node it applies
// to (0 = every node).
struct Fault {
    bool fails = false;
    // A step marked both FAIL and THROW throws.
    bool throws = false;
    std::set<std::int64_t> nodes;  // empty: every call
    // Steps that concern no node are checked with node 0, so a node list without 0 keeps them from
    // failing.
    bool Applies(std::int64_t node) const { return nodes.empty() || nodes.count(node) != 0; }
};

struct Model {
    std::vector<std::int64_t> nodes;         // external numbers, in order
    std::vector<double> K;                   // 6n x 6n, row by row
    std::vector<std::vector<double>> loads;  // per load vector, 6n values
    std::vector<std::int64_t> retainDefault; // retained when no RetainNode call arrives
    std::map<std::string, Fault> faults;
};

bool ReadCount(std::istream& in, std::size_t& n, std::size_t limit) {
    double v = 0.0;
    // Reads the count as a double so that "3.5", a negative count and NaN are refused; NaN fails v
    // >= 0. A count above `limit` is refused too.
    if (!(in >> v) || !(v >= 0.0) || v > static_cast<double>(limit) || v != static_cast<double>(std::size_t(v))) {
        return false;
    }
    n = static_cast<std::size_t>(v);
    return true;
}

// `count` values into `values` (replaced), as many as the stream holds.
bool ReadValues(std::istream& in, std::size_t count, std::vector<double>& values) {
    values.clear();
    double v = 0.0;
    while (values.size() < count && in >> v) values.push_back(v);
    return values.size() == count;
}

// The model file: keywords followed by their values, '#' starts a comment.
//   NODES n  id1 .. idn
//   STIFFNESS  (6n)^2 values, row by row
//   LOADCASES m  m x 6n values
//   RETAIN k  id1 .. idk
//   FAIL step [node ...] ;     THROW step [node ...] ;
bool ReadModel(Model& m, std::string& why) {
    // Only a regular file is read: a pipe or an endless device would never
    // end the read.
    std::error_code ec;
    // symlink_status makes a dangling link count as existing, while is_regular_file follows links.
    // A link to a regular file is therefore read, and a dangling link or a directory is refused.
    if (std::filesystem::exists(std::filesystem::symlink_status(kModelFile, ec)) &&
        !std::filesystem::is_regular_file(kModelFile, ec)) {
        why = "model file " + std::string(kModelFile) + " is no regular file";
        return false;
    }
    std::ifstream file(kModelFile);
    if (!file) {
        why = "model file " + std::string(kModelFile) + " not found";
        return false;
    }
    std::string text, line;
    while (std::getline(file, line)) {
        // '#' comments are cut line by line before tokenizing, because the stream below no longer
        // sees line ends.
        const auto hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        text += line + "\n";
    }
    std::istringstream in(text);
    std::string key;
    while (in >> key) {
        std::size_t n = 0;
        if (key == "NODES") {
            if (!ReadCount(in, n, 10000)) return why = "bad node count", false;
            m.nodes.clear();
            for (std::size_t k = 0; k < n; ++k) {
                std::int64_t id = 0;
                if (!(in >> id)) return why = "bad node list", false;
                m.nodes.push_back(id);
            }
        } else if (key == "STIFFNESS") {
            // The lists grow with the values the file holds: a count alone
            // never sizes them.
            if (!ReadValues(in, 36 * m.nodes.size() * m.nodes.size(), m.K)) {
                return why = "stiffness values missing", false;
            }
        } else if (key == "LOADCASES") {
            // Each load vector takes 6n values, n coming from the NODES read so far, so NODES must
            // precede STIFFNESS and LOADCASES.
            if (!ReadCount(in, n, 10000)) return why = "bad load case count", false;
            m.loads.clear();
            for (std::size_t lc = 0; lc < n; ++lc) {
                m.loads.emplace_back();
                if (!ReadValues(in, 6 * m.nodes.size(), m.loads.back())) return why = "load values missing", false;
            }
        } else if (key == "RETAIN") {
            if (!ReadCount(in, n, 10000)) return why = "bad retain count", false;
            m.retainDefault.clear();
            for (std::size_t k = 0; k < n; ++k) {
                std::int64_t id = 0;
                if (!(in >> id)) return why = "bad retain list", false;
                m.retainDefault.push_back(id);
            }
        } else if (key == "FAIL" || key == "THROW") {
            std::string step, token;
            if (!(in >> step)) return why = "step missing", false;
            // Repeated FAIL or THROW entries for one step add to the same entry and node list.
            // Node tokens run to ';' or the end of the text. A token that is no number makes
            // std::stoll throw, which the factory catches.
            Fault& f = m.faults[step];
            (key == "FAIL" ? f.fails : f.throws) = true;
            while (in >> token && token != ";") f.nodes.insert(std::stoll(token));
        } else {
            return why = "unknown keyword " + key, false;
        }
    }
    // Checks the stiffness size again against the last NODES, so a NODES with another count after
    // STIFFNESS is refused.
    if (m.nodes.empty() || m.K.size() != 36 * m.nodes.size() * m.nodes.size()) {
        return why = "no nodes or no stiffness", false;
    }
    return true;
}

class StandInSchurComplement final : public IMurlenSchurComplement {
public:
    explicit StandInSchurComplement(Model model) : m_(std::move(model)) {
        // Maps each external node number to its position in the file; with a duplicate number the
        // later position wins.
        for (std::size_t i = 0; i < m_.nodes.size(); ++i) index_[m_.nodes[i]] = i;
    }

    int ReduceMatrix() override {
        if (int s = Step("ReduceMatrix", 0)) return s;
        // RetainNode calls take precedence, and the model's RETAIN list is used only when none
        // arrived. Keep drops unknown nodes, so the list can still end up empty.
        if (retained_.empty()) {
            for (auto id : m_.retainDefault) Keep(id);
        }
        if (retained_.empty()) return Note("ReduceMatrix: no node retained"), 1;
        condensed_.clear();
        // Every node not retained is condensed, in file order. Three nodes with only the second
        // retained give R = dofs 6..11 and C = dofs 0..5 and 12..17, so nr = 6 and nc = 12.
        for (std::size_t i = 0; i < m_.nodes.size(); ++i) {
            if (std::find(retained_.begin(), retained_.end(), i) == retained_.end()) condensed_.push_back(i);
        }
        const auto R = Dofs(retained_), C = Dofs(condensed_);
        const lapack_int nr = static_cast<lapack_int>(R.size()), nc = static_cast<lapack_int>(C.size());
        // S = K_RR - K_RC K_CC^-1 K_CR; the factor of K_CC is kept for the loads and the recovery.
        S_ = Block(R, R);
        // With every node retained, nc is 0 and S_ stays K_RR.
        if (nc > 0) {
            Lcc_ = Block(C, C);
            // dpotrf overwrites Lcc_ with the upper Cholesky factor and returns a positive value
            // when K_CC is not positive definite.
            if (LAPACKE_dpotrf(LAPACK_COL_MAJOR, 'U', nc, Lcc_.data(), nc) != 0) {
                return Note("ReduceMatrix: condensed part not positive definite"), 2;
            }
            std::vector<double> X = Block(C, R);  // nc x nr, column-major
            // X becomes K_CC^-1 K_CR, and the loop below subtracts K_RC X from S_, both
            // column-major.
            if (LAPACKE_dpotrs(LAPACK_COL_MAJOR, 'U', nc, nr, Lcc_.data(), nc, X.data(), nc) != 0) return 3;
            for (lapack_int j = 0; j < nr; ++j) {
                for (lapack_int i = 0; i < nr; ++i) {
                    double s = 0.0;
                    for (lapack_int k = 0; k < nc; ++k) s += K(R[i], C[k]) * X[k + j * nc];
                    S_[i + j * nr] -= s;
                }
            }
        }
        // Set only after success; ReduceRightHandSide and GetStiffnessBlock refuse to work before
        // it.
        reduced_ = true;
        Note("ReduceMatrix: " + std::to_string(nr / 6) + " nodes retained, " + std::to_string(nc / 6) +
             " condensed");
        return 0;
    }

    int ReduceRightHandSide() override {
        if (int s = Step("ReduceRightHandSide", 0)) return s;
        if (!reduced_) return 1;
        const auto R = Dofs(retained_), C = Dofs(condensed_);
        const lapack_int nc = static_cast<lapack_int>(C.size());
        reducedLoads_.clear();
        for (const auto& f : m_.loads) {
            std::vector<double> fr(R.size());
            // Builds f_R - K_RC K_CC^-1 f_C for each load vector, reusing the lists and the factor
            // of ReduceMatrix. Every load vector holds 6n values, as ReadModel required.
            for (std::size_t i = 0; i < R.size(); ++i) fr[i] = f[R[i]];
            if (nc > 0) {
                std::vector<double> y(C.size());
                for (std::size_t k = 0; k < C.size(); ++k) y[k] = f[C[k]];
                if (LAPACKE_dpotrs(LAPACK_COL_MAJOR, 'U', nc, 1, Lcc_.data(), nc, y.data(), nc) != 0) return 2;
                for (std::size_t i = 0; i < R.size(); ++i) {
                    double s = 0.0;
                    for (std::size_t k = 0; k < C.size(); ++k) s += K(R[i], C[k]) * y[k];
                    fr[i] -= s;
                }
            }
            reducedLoads_.push_back(std::move(fr));
        }
        return 0;
    }

    int TransferDisplacements(std::int64_t node, std::int64_t lc, const std::vector<double>& d) override {
        if (int s = Step("TransferDisplacements", node)) return s;
        // Load vectors are numbered from 1; a vector of other than six values is refused with 1.
        if (d.size() != 6 || lc < 1) return 1;
        const auto at = index_.find(node);
        // A superstructure node is stored by its position, and a later call for the same node and
        // load vector replaces the earlier one. Other nodes are kept in arrival order and written
        // back unchanged.
        if (at != index_.end()) {
            given_[lc][at->second] = d;
        } else {
            outside_[lc].emplace_back(node, d);
        }
        return 0;
    }

    void Finish() override {
        // The result of Step is not used here, but a THROW for Finish leaves Finish before the
        // result file is opened.
        Step("Finish", 0);
        // Opening truncates the result file, so each Finish rewrites it.
        std::ofstream out(kResultFile);
        const auto C = Dofs(condensed_);
        const lapack_int nc = static_cast<lapack_int>(C.size());
        for (const auto& [lc, given] : given_) {
            std::vector<double> u(6 * m_.nodes.size(), 0.0);
            for (const auto& [i, d] : given) std::copy(d.begin(), d.end(), u.begin() + 6 * i);
            // u_C = K_CC^-1 (f_C - K_CR u_R)
            if (nc > 0 && reduced_) {
                std::vector<double> y(C.size());
                const bool loaded = lc >= 1 && static_cast<std::size_t>(lc) <= m_.loads.size();
                for (std::size_t k = 0; k < C.size(); ++k) {
                    double s = loaded ? m_.loads[lc - 1][C[k]] : 0.0;
                    for (std::size_t r = 0; r < 6 * m_.nodes.size(); ++r) {
                        if (!IsCondensed(r)) s -= K(C[k], r) * u[r];
                    }
                    y[k] = s;
                }
                LAPACKE_dpotrs(LAPACK_COL_MAJOR, 'U', nc, 1, Lcc_.data(), nc, y.data(), nc);
                for (std::size_t k = 0; k < C.size(); ++k) u[C[k]] = y[k];
            }
            // Writes every superstructure node in file order, then the other nodes of this load
            // vector.
            for (std::size_t i = 0; i < m_.nodes.size(); ++i) Line(out, lc, m_.nodes[i], u.data() + 6 * i);
            for (const auto& [node, d] : outside_[lc]) Line(out, lc, node, d.data());
        }
        out.close();
        Note(out ? "Finish: displacements written" : "Finish: displacements could not be written");
    }

    std::vector<double> GetStiffnessBlock(std::int64_t L, std::int64_t M) override {
        if (Step("GetStiffnessBlock", L) != 0) return std::vector<double>(35, 0.0);
        const auto l = Position(L), m = Position(M);
        // Empty when ReduceMatrix has not succeeded, or when either node is unknown or not
        // retained.
        if (!reduced_ || l < 0 || m < 0) return {};
        const std::size_t nr = 6 * retained_.size();
        std::vector<double> block(36);
        for (int r = 0; r < 6; ++r) {
            // L and M are positions in the retained list, and S_ is read column-major with leading
            // dimension nr.
            for (int k = 0; k < 6; ++k) block[6 * r + k] = S_[(6 * m + r) + (6 * l + k) * nr];
        }
        return block;
    }

    std::optional<std::vector<double>> GetLoadBlock(std::int64_t node, std::int64_t lc) override {
        if (Step("GetLoadBlock", node) != 0) return std::nullopt;
        const auto p = Position(node);
        // Also empty before ReduceRightHandSide, since reducedLoads_ is then empty. A retained
        // node otherwise gets its six reduced values.
        if (p < 0 || lc < 1 || static_cast<std::size_t>(lc) > reducedLoads_.size()) return std::nullopt;
        const auto& f = reducedLoads_[lc - 1];
        return std::vector<double>(f.begin() + 6 * p, f.begin() + 6 * p + 6);
    }

    void RetainNode(std::int64_t node) override {
        // Step's result is not used, so only a THROW for RetainNode has an effect. A node must be
        // retained before ReduceMatrix to take part in the reduction.
        Step("RetainNode", node);
        Keep(node);
    }

private:
    // Fails (non-zero) or throws when the model file says so for this step.
    int Step(const std::string& step, std::int64_t node) {
        const auto f = m_.faults.find(step);
        if (f == m_.faults.end() || !f->second.Applies(node)) return 0;
        Note(step + ": failing as told");
        if (f->second.throws) throw std::runtime_error(step + " failed");
        return f->second.fails ? 1 : 0;
    }
    void Keep(std::int64_t id) {
        const auto at = index_.find(id);
        if (at == index_.end()) return;  // not a node of the superstructure (a pile node)
        if (std::find(retained_.begin(), retained_.end(), at->second) == retained_.end()) {
            retained_.push_back(at->second);
        }
    }
    // Position in the retained list, -1 for a node that is unknown or not retained.
    long Position(std::int64_t id) const {
        const auto at = index_.find(id);
        if (at == index_.end()) return -1;
        const auto r = std::find(retained_.begin(), retained_.end(), at->second);
        return r == retained_.end() ? -1 : static_cast<long>(r - retained_.begin());
    }
    bool IsCondensed(std::size_t dof) const {
        // dof / 6 is the node's position: dof 13 belongs to node 2.
        return std::find(condensed_.begin(), condensed_.end(), dof / 6) != condensed_.end();
    }
    static std::vector<std::size_t> Dofs(const std::vector<std::size_t>& nodes) {
        std::vector<std::size_t> d;
        for (auto n : nodes) {
            for (std::size_t c = 0; c < 6; ++c) d.push_back(6 * n + c);
        }
        return d;
    }
    double K(std::size_t i, std::size_t j) const { return m_.K[i * 6 * m_.nodes.size() + j]; }
    // The sub-matrix of rows a and columns b, column-major.
    std::vector<double> Block(const std::vector<std::size_t>& a, const std::vector<std::size_t>& b) const {
        std::vector<double> x(a.size() * b.size());
        for (std::size_t j = 0; j < b.size(); ++j) {
            for (std::size_t i = 0; i < a.size(); ++i) x[i + j * a.size()] = K(a[i], b[j]);
        }
        return x;
    }
    // Each %.12e needs at most 20 characters and each %lld at most 20, so the line of about 167
    // characters fits the 256-byte buffer.
    static void Line(std::ostream& out, std::int64_t lc, std::int64_t node, const double* d) {
        char buffer[256];
        std::snprintf(buffer, sizeof buffer, "%lld %lld %.12e %.12e %.12e %.12e %.12e %.12e",
                      static_cast<long long>(lc), static_cast<long long>(node), d[0], d[1], d[2], d[3], d[4], d[5]);
        out << buffer << '\n';
    }

    Model m_;
    std::map<std::int64_t, std::size_t> index_;
    // Node positions in the file, not external numbers; retained_ keeps the order nodes were
    // retained in.
    std::vector<std::size_t> retained_, condensed_;
    // S_ is nr x nr column-major; Lcc_ holds the upper Cholesky factor of K_CC.
    std::vector<double> S_, Lcc_;
    std::vector<std::vector<double>> reducedLoads_;
    bool reduced_ = false;
    // Load vector, then node position, then six displacements; outside_ keeps node number and
    // values in arrival order.
    std::map<std::int64_t, std::map<std::size_t, std::vector<double>>> given_;
    std::map<std::int64_t, std::vector<std::pair<std::int64_t, std::vector<double>>>> outside_;
};

}  // namespace

// The command file name is only written to the listing, and the model always comes from
// kModelFile. Any FAIL or THROW for "Create" gives null whatever nodes follow it. An exception
// while reading the model is noted and also gives null. The caller owns the returned object.
extern "C" __attribute__((visibility("default"))) IMurlenSchurComplement* MurlenCreateSchurComplementObject(
    const char* commandFileName, const void*) {
    try {
        Model model;
        std::string why;
        Note(std::string("Command file: ") + (commandFileName != nullptr ? commandFileName : ""));
        if (!ReadModel(model, why)) {
            Note("Initialization failed: " + why);
            return nullptr;
        }
        const auto create = model.faults.find("Create");
        if (create != model.faults.end()) {
            Note("Create: failing as told");
            return nullptr;
        }
        return new StandInSchurComplement(std::move(model));
    } catch (const std::exception& e) {
        Note(std::string("Initialization failed: ") + e.what());
        return nullptr;
    }
}
