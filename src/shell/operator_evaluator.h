// A one- or two-character operator applied to two integer variables: arithmetic, bitwise,
// compound assignment and comparison.
#pragma once

#include <cstdint>

// Looks at the first two characters of `op`; `right` is never changed, `left` only by the
// assigning forms. An operator it does not know (or a division by 0) shows the box "演算エラー"
// and gives 0, changing nothing.
std::int32_t evaluateOperator(const char* op, std::int32_t* left, std::int32_t* right);
