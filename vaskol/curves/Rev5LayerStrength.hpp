#pragma once
// R5SOIL: the revision-5 strength values of every calculation layer from the
// main layers' top and bottom values (cone resistance and its average about
// the layer level, friction angle, relative density, Su, plasticity index,
// OCR, sensitivity, Poisson's ratio, shear modulus, given skin friction and
// tip resistance), with the sand correlations for missing values. An error
// stops the run.

namespace vaskol {

struct VaskolCommon;

void R5SOIL(VaskolCommon& cmn);

}  // namespace vaskol
