/*
 * LoadMonoPileCurves reads, through the shared soil model reader, the RVSOILBS, RVSOILDM and
 * RVSOILBM records of one profile for each diameter and layer. It fills three tables of point
 * curves indexed [d-1][L-1]. The Get accessors then hand out a curve by 1-based diameter and
 * layer.
 */
#include "tavrin/input/MonoPileDataReader.hpp"

#include <cmath>

namespace Input {

MonoPileRecordError::MonoPileRecordError(std::string record, unsigned d, unsigned L, std::size_t found,
                                         std::size_t needed)
    : std::runtime_error("monopile record " + record + " too short"),
      record_(std::move(record)), d_(d), L_(L), found_(found), needed_(needed) {}

MonoPileDataReader::MonoPileDataReader(std::shared_ptr<SoilModelReader> reader) : reader_(std::move(reader)) {}

MonoPileDataReader::~MonoPileDataReader() = default;

MonoPileDataReader::Curve MonoPileDataReader::Get(const Table& table, std::uint64_t d, std::uint64_t L) {
    // Zero indices throw as a bad vector subscript would, while indices past the table give an
    // empty curve: d = 3 on a 2-row table returns {}.
    if (d == 0 || L == 0) throw std::out_of_range("invalid vector<T> subscript");
    if (d > table.size()) return {};
    const std::vector<Curve>& row = table[d - 1];
    if (L > row.size()) return {};
    return row[L - 1];
}

void LoadMonoPileCurves(MonoPileDataReader& reader, unsigned diameters, unsigned layers, unsigned P) {
    struct Kind {
        const char* name;
        MonoPileDataReader::Table* table;
    };
    const Kind kinds[3] = {{"RVSOILBS", &reader.bsy_}, {"RVSOILDM", &reader.mtheta_}, {"RVSOILBM", &reader.bmtheta_}};
    for (unsigned d = 1; d <= diameters; ++d) {
        for (unsigned L = 1; L <= layers; ++L) {
            for (const Kind& kind : kinds) {
                const auto records = reader.reader_->ReadExt(kind.name, {P, d, L});
                // A missing record leaves its slot empty, and only the first record returned is
                // read.
                if (records.empty()) continue;
                const std::vector<double>& r = records.front();
                if (r.size() < 5) throw MonoPileRecordError(kind.name, d, L, r.size(), 5);
                // The point count is compared with the record's length in real
                // arithmetic before it becomes an integer: a huge count must not
                // wrap into a small length. Negative and not-a-number counts are
                // refused too.
                const double count = std::trunc(r[4]);
                // Five leading values then one pair per point: a count of 3 needs 2 * 3 + 5 = 11
                // values.
                const double needed = 2.0 * count + 5.0;
                if (!(count >= 0.0) || needed > static_cast<double>(r.size())) {
                    // The reported need is kept in int range: a NaN or negative count shows 5, and
                    // a huge count shows 2147483647.
                    const double shown = needed >= 5.0 && needed < 2147483647.0 ? needed : count >= 0.0 ? 2147483647.0 : 5.0;
                    throw MonoPileRecordError(kind.name, d, L, r.size(), static_cast<std::size_t>(shown));
                }
                const std::size_t n = static_cast<std::size_t>(count);
                MonoPileDataReader::Table& table = *kind.table;
                // A table is sized only when its first record arrives, so its Has...Curves stays
                // false when no record of that kind exists.
                if (table.empty())
                    table.assign(diameters, std::vector<MonoPileDataReader::Curve>(layers));
                MonoPileDataReader::Curve& curve = table[d - 1][L - 1];
                // Points are appended as (r[5 + 2i], r[6 + 2i]) pairs in record order.
                for (std::size_t i = 0; i < n; ++i) curve.emplace_back(r[5 + 2 * i], r[6 + 2 * i]);
            }
        }
    }
}

std::shared_ptr<MonoPileDataReader> CreateMonoPileDataReader(std::shared_ptr<SoilModelReader> reader) {
    return std::make_shared<MonoPileDataReader>(std::move(reader));
}

}  // namespace Input
