#include "griddoc/version.h"

namespace mireva::griddoc {

double versionNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    double digits = 0;
    double divisor = 1;
    bool fraction = false;
    for (; i < text.size(); ++i) {
        char ch = text[i];
        if (ch >= '0' && ch <= '9') {
            digits = digits * 10 + (ch - '0');
            if (fraction)
                divisor *= 10;
        } else if (ch == '.' && !fraction) {
            fraction = true;
        } else {
            break;
        }
    }
    double value = digits / divisor;
    return negative ? -value : value;
}

bool isVersionNewer(std::string_view held, std::string_view given)
{
    return versionNumber(held) > versionNumber(given);
}

} // namespace mireva::griddoc
