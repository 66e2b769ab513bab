/*
 * Scans the raw bytes once, keeping the depth of open brackets and whether it is inside a string,
 * and answers as soon as the depth passes the limit; e.g. with limit 2, "[[[" answers true at its
 * third bracket.
 */
#include "JsonDepth.h"

namespace ktv::venue {

bool nestsDeeperThan(const QByteArray& text, int limit) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            // A backslash makes the next character plain, so \" inside a string does not end it.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit)
                return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return false;
}

} // namespace ktv::venue
