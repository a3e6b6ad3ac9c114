/*
 * Copies the format character by character, putting the next integer in place of "%d" and one
 * percent sign in place of a doubled one.
 */
#include "map/TextFormat.h"

std::string formatIntegers(const std::string& format, const std::vector<int>& values) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 'd') {
            if (next < values.size()) out += std::to_string(values[next]);
            // With {3} as values, "%d/%d" gives "3/".
            ++next;
            ++i;
        } else if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}
