// The operator evaluator: every operator with and without "=", wrap-around, truncating
// division, and the error box for what it cannot do.
#include "shell/operator_evaluator.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

#include "platform/win32/win32_test_hooks.h"

namespace {

// Feeds evaluateOperator from two tables, one of operators it can compute and one of inputs it
// must refuse. Each test body first clears the recorded message boxes, since boxes left from an
// earlier case would be counted, then passes copies of the operands by pointer and checks the
// return value, both operands afterwards and the boxes. A further operator or edge case needs just
// one more table entry.
struct Case {
    const char* op;
    std::int32_t left;
    std::int32_t right;
    std::int32_t result;
    // Equals the result for assigning operators and the old left otherwise; comparisons such as
    // "<=" and "!=" end in "=" but leave left alone.
    std::int32_t leftAfter;
};

// GoogleTest finds this by argument type and prints a failing case as an expression instead of raw
// bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.left << " " << c.op << " " << c.right;
}

class OperatorCase : public ::testing::TestWithParam<Case> {};

TEST_P(OperatorCase, GivesTheResultAndChangesOnlyTheAssignedLeft) {
    win32_hooks::clearMessageBoxes();
    const Case& c = GetParam();
    std::int32_t left = c.left;
    std::int32_t right = c.right;
    EXPECT_EQ(evaluateOperator(c.op, &left, &right), c.result);
    EXPECT_EQ(left, c.leftAfter);
    EXPECT_EQ(right, c.right);
    EXPECT_TRUE(win32_hooks::messageBoxes().empty());
}

// Division cuts toward zero, so -7 / 2 is -3, not -4. 65536 * 65536 is 2 to the 32nd, whose low 32
// bits are 0, and the quotient INT_MIN / -1 does not fit, so INT_MIN is expected back.
INSTANTIATE_TEST_SUITE_P(
    Operators, OperatorCase,
    ::testing::Values(Case{"+=", 2, 3, 5, 5}, Case{"+", 2, 3, 5, 2}, Case{"-=", 2, 3, -1, -1},
                      Case{"-", 2, 3, -1, 2}, Case{"*=", -4, 3, -12, -12},
                      Case{"*", -4, 3, -12, -4}, Case{"/=", -7, 2, -3, -3}, Case{"/", 7, -2, -3, 7},
                      Case{"&=", 12, 10, 8, 8}, Case{"&", 12, 10, 8, 12},
                      Case{"|=", 12, 10, 14, 14}, Case{"|", 12, 10, 14, 12}, Case{"<", 2, 3, 1, 2},
                      Case{"<", 3, 3, 0, 3}, Case{"<=", 3, 3, 1, 3}, Case{">", 3, 2, 1, 3},
                      Case{">=", 2, 3, 0, 2}, Case{"==", 4, 4, 1, 4}, Case{"==", 4, 5, 0, 4},
                      Case{"=", 4, 9, 9, 9}, Case{"!=", 4, 5, 1, 4}, Case{"!=", 5, 5, 0, 5},
                      // The second character counts only when it is "=".
                      Case{"<<", 2, 3, 1, 2}, Case{"+-", 2, 3, 5, 2},
                      // Only the first two characters are read.
                      Case{"+==", 2, 3, 5, 5},
                      // 32-bit two's-complement wrap-around.
                      Case{"+", INT_MAX, 1, INT_MIN, INT_MAX}, Case{"*=", 65536, 65536, 0, 0},
                      Case{"-", INT_MIN, 1, INT_MAX, INT_MIN},
                      Case{"/", INT_MIN, -1, INT_MIN, INT_MIN}));

struct ErrorCase {
    const char* op;
    std::int32_t left;
    std::int32_t right;
    // The expression as the box shows it, with one space on each side of the operator; an empty
    // operator thus leaves two spaces in a row.
    const char* firstLine;
};

void PrintTo(const ErrorCase& c, std::ostream* out) {
    *out << c.firstLine;
}

class OperatorError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(OperatorError, ShowsTheBoxGivesZeroAndChangesNothing) {
    win32_hooks::clearMessageBoxes();
    const ErrorCase& c = GetParam();
    std::int32_t left = c.left;
    std::int32_t right = c.right;
    EXPECT_EQ(evaluateOperator(c.op, &left, &right), 0);
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(right, c.right);
    const auto& boxes = win32_hooks::messageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].captionUtf8, "演算エラー");
    EXPECT_EQ(boxes[0].type, 0u);
    EXPECT_FALSE(boxes[0].hadOwner);
    EXPECT_EQ(boxes[0].textUtf8,
              std::string(c.firstLine) + "\nこの演算は行えません。\n結果を0として扱います");
}

INSTANTIATE_TEST_SUITE_P(
    Errors, OperatorError,
    ::testing::Values(ErrorCase{"%", 7, 2, "7 % 2"}, ErrorCase{"!", 1, 2, "1 ! 2"},
                      ErrorCase{"", -5, 3, "-5  3"}, ErrorCase{"^=", 1, 1, "1 ^= 1"},
                      ErrorCase{"/", 9, 0, "9 / 0"}, ErrorCase{"/=", 9, 0, "9 /= 0"}));

}  // namespace
