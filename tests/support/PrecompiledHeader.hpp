// Headers that nearly every test program includes, compiled once for all of
// them: the test framework, the record runtime and the standard library.
#pragma once

#include <gtest/gtest.h>

#include <fem.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>
