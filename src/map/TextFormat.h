#pragma once
// Fills the "%d" fields of a localised text with integers, in order.
//
// The texts come from the language file; they are formats only in the sense
// that they carry "%d" places. Anything else after a '%' is kept as it
// stands, and extra places stay empty, so a damaged translation shows odd
// text instead of reading arguments that are not there.

#include <string>
#include <vector>

std::string formatIntegers(const std::string& format, const std::vector<int>& values);
