// The operator evaluator: 32-bit two's-complement arithmetic that wraps, division toward zero,
// comparisons giving 1 or 0.
#include "shell/operator_evaluator.h"

#include <limits>
#include <string>

#include "platform/system/sjis.h"
#include "platform/win32/win32.h"

namespace {

// Evaluates an operator by its first character, with a following '=' choosing the compound or
// comparing form. Arithmetic is done in 64 bits and cut back to 32 by wrap, so overflow is well
// defined. Comparisons, plain assignment and errors return from inside the switch; the other
// results go on to the shared store at the end.
std::int32_t wrap(std::int64_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::int32_t showError(const char* op, std::int32_t left, std::int32_t right) {
    // Static, so the text is converted just once, on the first error.
    static const std::string lines = utf8ToSjis("\nこの演算は行えません。\n結果を0として扱います");
    static const std::string title = utf8ToSjis("演算エラー");
    std::string text = std::to_string(left) + " " + op + " " + std::to_string(right) + lines;
    MessageBoxA(nullptr, text.c_str(), title.c_str(), MB_OK);
    return 0;
}

// Truncates toward zero; the one quotient that does not fit (minimum / -1) wraps.
std::int32_t divide(std::int32_t left, std::int32_t right) {
    // The true quotient, 2147483648, does not fit and signed overflow is undefined in C++, so this
    // case must be caught before dividing.
    if (left == std::numeric_limits<std::int32_t>::min() && right == -1) {
        return left;
    }
    return left / right;
}

}  // namespace

std::int32_t evaluateOperator(const char* op, std::int32_t* left, std::int32_t* right) {
    // A null operator becomes an empty one and ends in the default case with the error box.
    const char* text = op != nullptr ? op : "";
    const char first = text[0];
    // The first test stops the read at the end of an empty string. A second character other than
    // '=' is ignored, so "++" acts as "+".
    const bool assigning = first != '\0' && text[1] == '=';
    const std::int32_t a = *left;
    const std::int32_t b = *right;
    std::int32_t result = 0;
    switch (first) {
        case '+':
            result = wrap(static_cast<std::int64_t>(a) + b);
            break;
        case '-':
            result = wrap(static_cast<std::int64_t>(a) - b);
            break;
        case '*':
            result = wrap(static_cast<std::int64_t>(a) * b);
            break;
        case '/':
            // Division by 0 has no answer; it is reported like an unknown operator.
            if (b == 0) {
                return showError(text, a, b);
            }
            result = divide(a, b);
            break;
        case '&':
            result = a & b;
            break;
        case '|':
            result = a | b;
            break;
        case '<':
            // Returns at once because assigning is also true for "<=", and the store below would
            // overwrite the left operand with 1 or 0.
            return assigning ? a <= b : a < b;
        case '>':
            return assigning ? a >= b : a > b;
        case '=':
            if (assigning) {
                return a == b;
            }
            *left = b;
            return b;
        case '!':
            if (assigning) {
                return a != b;
            }
            return showError(text, a, b);
        default:
            return showError(text, a, b);
    }
    // With 7 and 5, "+=" stores 12 in the left operand, while "+" just returns 12.
    if (assigning) {
        *left = result;
    }
    return result;
}
