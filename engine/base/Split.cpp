/*
 * Splits text into a vector, list or set through one shared routine; the overloads differ only in
 * how they store a piece. The vector and list keep the order of the pieces, while the set sorts
 * them and drops duplicates.
 */
#include "engine/base/Format.h"

#include <utility>

using RBS::String;

namespace {

template <class Add>
void splitStrings(const String& text, const String& separator, bool trim, bool skipEmpty, Add&& add)
{
    RBS::detail::forEachPiece(text, separator, [&](uint32_t begin, uint32_t count) {
        String piece = text.substr(begin, count);
        // Trimming comes before the empty test, so with both options on a piece of blanks alone is
        // skipped too.
        if (trim)
            piece = piece.trim();
        if (skipEmpty && piece.isEmpty())
            return;
        add(std::move(piece));
    });
}

} // namespace

void split(const String& text, const String& separator, std::vector<String>& out, bool trim, bool skipEmpty)
{
    splitStrings(text, separator, trim, skipEmpty, [&](String&& piece) { out.push_back(std::move(piece)); });
}

void split(const String& text, const String& separator, std::list<String>& out, bool trim, bool skipEmpty)
{
    splitStrings(text, separator, trim, skipEmpty, [&](String&& piece) { out.push_back(std::move(piece)); });
}

void split(const String& text, const String& separator, std::set<String>& out, bool trim, bool skipEmpty)
{
    splitStrings(text, separator, trim, skipEmpty, [&](String&& piece) { out.insert(std::move(piece)); });
}
