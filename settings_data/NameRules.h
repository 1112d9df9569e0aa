#pragma once
// Texts that the settings stores look up in the database: a typed name tested against the names
// already stored, and a typed beginning of a town's name. The typed text always reaches the
// database as a bound value; a pattern is built so that only the wildcard the store adds acts as
// one, and every character the user typed stands for itself.
#include <QString>

namespace settings {

// A copy of the text with every apostrophe replaced by "?" (the length stays the same).
QString MaskApostrophes(const QString& text);

// The text as a Jet LIKE pattern that matches exactly that text: each of the pattern characters
// "[", "*", "?" and "#" is written as a one-character class ("[*]"), so it stands for itself.
QString EscapeLikePattern(const QString& text);

// A LIKE pattern for every text that begins with `prefix` (the escaped prefix followed by "*").
QString PrefixPattern(const QString& prefix);

// True when two names are the same name for the database: case does not count, accents do
// ("Nicolò" = "NICOLÒ", "Nicolò" <> "Nicolo"), the rule the database layer applies to names.
bool SameName(const QString& a, const QString& b);

}  // namespace settings
