#pragma once
// A reader of the USFOS pile/soil model "PileSoil.fem" for the tests: every
// record line is taken apart by the columns of its layout (literal texts,
// blanks and right-aligned number fields of fixed width), so a field that
// shifts or overflows makes the line unreadable instead of passing unseen.
// Read `widened`, a number may also take the blanks before its field, with
// a blank before it, as long as it ends in the field's last column (the
// form of a value that its field cannot hold).
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pilesoil {

// One piece of a record layout: a literal text, w blanks, or a number right-aligned in w columns.
struct Field {
    char kind;  // 'a' literal, 'x' blanks, 'n' number
    int width;
    std::string text;
};
inline Field A(const std::string& t) { return {'a', static_cast<int>(t.size()), t}; }
inline Field X(int w) { return {'x', w, ""}; }
inline Field N(int w) { return {'n', w, ""}; }

// The numbers of `line` read by `layout`; empty when the line does not have
// the layout (length, literals, blanks, or a field that is no number filling
// its field up to its last column).
inline std::optional<std::vector<double>> ReadRecord(const std::string& line, const std::vector<Field>& given,
                                                     bool widened = false) {
    std::vector<Field> layout;
    for (const Field& f : given) {
        // (a number field and the blanks before it: one field whose first column is blank)
        if (widened && f.kind == 'n' && !layout.empty() && layout.back().kind == 'x') {
            int blanks = 0;
            while (!layout.empty() && layout.back().kind == 'x') {
                blanks += layout.back().width;
                layout.pop_back();
            }
            layout.push_back({'w', blanks + f.width, ""});
        } else {
            layout.push_back(f);
        }
    }
    std::vector<double> values;
    std::size_t at = 0;
    for (const Field& f : layout) {
        if (at + static_cast<std::size_t>(f.width) > line.size()) return std::nullopt;
        const std::string part = line.substr(at, static_cast<std::size_t>(f.width));
        at += static_cast<std::size_t>(f.width);
        if (f.kind == 'a' && part != f.text) return std::nullopt;
        if (f.kind == 'x' && part.find_first_not_of(' ') != std::string::npos) return std::nullopt;
        if (f.kind == 'w' && part.front() != ' ') return std::nullopt;
        if (f.kind == 'n' || f.kind == 'w') {
            const std::size_t start = part.find_first_not_of(' ');
            if (start == std::string::npos || part.back() == ' ') return std::nullopt;
            const std::string number = part.substr(start);
            char* end = nullptr;
            const double v = std::strtod(number.c_str(), &end);
            if (end != number.c_str() + number.size()) return std::nullopt;
            values.push_back(v);
        }
    }
    if (at != line.size()) return std::nullopt;
    return values;
}

// The record layouts of the model part of the file.
inline const std::vector<Field> kNode{A(" NODE"), X(8), N(7), X(6), N(10), X(6), N(10), X(6), N(10)};
// The material id (four digits) stands in full in its one-digit field; the
// soil id takes up to six digits, ending where four did.
inline const std::vector<Field> kPile{A(" PILE"), X(3), N(7), X(2), N(7), X(2), N(7), X(2), X(3), N(6), X(4),
                                      N(4),       X(9), N(4), X(8), A("0"), X(7), A("!")};
// Id, E, Poisson's ratio, yield, density, thermal expansion; the blanks
// after the last value are not written (the items end before them).
inline const std::vector<Field> kMaterial{A(" MISOIEP"), X(6), N(4),  N(10), X(2), N(4),  N(10), X(2),
                                          N(10),         X(2), N(10)};
inline const std::vector<Field> kGeometry{A(" PILEGEO"), X(4), N(5), X(9), A(" 1 "), X(10), N(6), X(3), N(5)};
inline const std::vector<Field> kSegmentFirst{A(" PILE_D-T"), X(3), N(5), X(6), N(7), X(2), X(5), N(7),
                                              X(5),           N(7), X(7), N(6), X(5), N(5)};
inline const std::vector<Field> kSegmentNext{X(32), X(5), N(7), X(5), N(7), X(7), N(6), X(5), N(5)};
inline const std::vector<Field> kPileMaterialFirst{A(" PILEMAT"), X(3), N(8), X(5), N(7), X(5), N(7), X(5), N(5)};
inline const std::vector<Field> kPileMaterialNext{X(18), X(5), N(7), X(5), N(7), X(5), N(5)};

struct Pile {
    int id, head, tip, soil, material, geometry;
};
struct Material {
    int id;
    double E, poisson, yield, density, expansion;
};
struct Segment {
    double z1, z2, d, t;
};
struct PileMaterial {
    double z1, z2;
    int material;
};

struct Model {
    std::map<int, std::vector<double>> nodes;  // node -> x, y, z
    std::vector<int> nodeOrder;
    std::vector<Pile> piles;
    std::vector<Material> materials;
    std::map<int, std::vector<double>> geometry;  // geometry id -> D, T
    std::vector<int> geometryOrder;
    std::map<int, double> headLevel;                    // geometry id -> Z_pilehd
    std::map<int, std::vector<Segment>> segments;       // geometry id -> segments
    std::map<int, std::vector<PileMaterial>> pileMaterials;  // pile id -> material segments
    std::vector<std::string> comments;                  // the comment lines, in order
    std::vector<std::string> unreadable;                // lines that have no record layout
};

inline int I(double v) { return static_cast<int>(v); }

// Reads the model part: all lines but the last `tail` ones (the appended soil file).
inline Model ReadModelPart(const std::vector<std::string>& lines, std::size_t tail, bool widened = false) {
    const auto ReadRecord = [widened](const std::string& line, const std::vector<Field>& layout) {
        return pilesoil::ReadRecord(line, layout, widened);
    };
    Model m;
    int lastGeometry = 0, lastPile = 0;
    char owner = ' ';  // 'S' after a PILE_D-T line, 'M' after a PILEMAT line
    for (std::size_t k = 0; k + tail < lines.size(); ++k) {
        const std::string& line = lines[k];
        if (!line.empty() && line[0] == '\'') {
            m.comments.push_back(line);
            owner = ' ';
            continue;
        }
        if (auto v = ReadRecord(line, kNode)) {
            m.nodes[I((*v)[0])] = {(*v)[1], (*v)[2], (*v)[3]};
            m.nodeOrder.push_back(I((*v)[0]));
        } else if (auto v = ReadRecord(line, kPile)) {
            m.piles.push_back({I((*v)[0]), I((*v)[1]), I((*v)[2]), I((*v)[3]), I((*v)[4]), I((*v)[5])});
        } else if (auto v = ReadRecord(line, kMaterial)) {
            m.materials.push_back({I((*v)[0]), (*v)[1], (*v)[2], (*v)[3], (*v)[4], (*v)[5]});
        } else if (auto v = ReadRecord(line, kGeometry)) {
            m.geometry[I((*v)[0])] = {(*v)[1], (*v)[2]};
            m.geometryOrder.push_back(I((*v)[0]));
        } else if (auto v = ReadRecord(line, kSegmentFirst)) {
            lastGeometry = I((*v)[0]);
            m.headLevel[lastGeometry] = (*v)[1];
            m.segments[lastGeometry].push_back({(*v)[2], (*v)[3], (*v)[4], (*v)[5]});
            owner = 'S';
            continue;
        } else if (auto v = ReadRecord(line, kPileMaterialFirst)) {
            lastPile = I((*v)[0]);
            m.pileMaterials[lastPile].push_back({(*v)[1], (*v)[2], I((*v)[3])});
            owner = 'M';
            continue;
        } else if (auto v = owner == 'S' ? ReadRecord(line, kSegmentNext) : std::nullopt) {
            m.segments[lastGeometry].push_back({(*v)[0], (*v)[1], (*v)[2], (*v)[3]});
            continue;
        } else if (auto v = owner == 'M' ? ReadRecord(line, kPileMaterialNext) : std::nullopt) {
            m.pileMaterials[lastPile].push_back({(*v)[0], (*v)[1], I((*v)[2])});
            continue;
        } else {
            m.unreadable.push_back(line);
        }
        owner = ' ';
    }
    return m;
}

}  // namespace pilesoil
