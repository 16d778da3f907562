#pragma once
// The USFOS soil ids of the soil profiles. The soil file holds the soils of
// every profile of a soil description; a diameter has one soil id (and one
// diameter part of its material numbers) per profile, so that every id names
// one soil, and a pile names the soil of its own profile.
#include <limits>
#include <optional>

namespace Common {

// Each profile after the first shifts the soil ids and the diameter parts of
// the material numbers of its diameters by this step; the first profile
// keeps the ids of its diameters.
constexpr long long kUsfosProfileIdStep = 10000;

// The id `id` of a diameter in profile `profile` (1 the first); empty when it
// does not fit an int.
inline std::optional<int> UsfosProfileId(long long id, int profile) {
    const long long shifted = id + kUsfosProfileIdStep * (static_cast<long long>(profile) - 1);
    if (profile < 1 || shifted < std::numeric_limits<int>::min() || shifted > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(shifted);
}

}  // namespace Common
