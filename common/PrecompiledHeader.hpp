// Headers that most of our libraries' files include, compiled once for all of
// the static libraries in the sanitizers' build (CMakeLists.txt): the record
// runtime and the standard library.
#pragma once

#include <fem.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>
