#pragma once
// The program's own texts in the user's language (language_choice.h says which),
// from the catalogs built from po/ (catalog_locate.h says where).
//
// English is the source: a text is written in the code in English and marked
// where it is used, so that `make pot` finds it for the translators:
//
//   Translated("Save edits and settings?")
//   TranslatedIn("window menu", "&Close")      // one English text, two meanings
//   TranslatedPlural("%d location", "%d locations", count)
//   TranslatableText("Find City")              // marked here, looked up later
//
// The English text must be a string literal, plain ASCII, in the call itself
// (xgettext reads the source, not the program). A comment starting with
// "TRANSLATORS:" on the lines just before the line that holds the call goes into
// the template with the text. A sentence with names or counts in it is one text,
// filled in after the look-up (format_directives.h), so that a translation may
// move them: FillIn(Translated("The time in %s is %s"), {name, time}). Dialog
// templates mark their texts with TEMPLATE_TEXT (resources/dialog_template.h).
//
// The texts come back in code page 1252, the code of every text the program
// holds, for windows, records and the terminal front alike; the Utf8 forms give
// the same translation in UTF-8 for texts that meet only UTF-8 ones (the help
// window's, standard error's), and keep what code page 1252 cannot hold. Each
// text stays valid until the program ends. Where the language has no catalog,
// or the catalog no usable translation of a text, the English text itself is
// given back (for a plural: `english` for 1, `englishPlural` for other counts).
// Safe to call from any thread.

#include <string>

const char* Translated(const char* english);
const char* TranslatedIn(const char* context, const char* english);
const char* TranslatedPlural(const char* english, const char* englishPlural, unsigned long n);
const char* TranslatedPluralIn(const char* context, const char* english, const char* englishPlural,
                               unsigned long n);

const char* TranslatedUtf8(const char* english);
const char* TranslatedUtf8In(const char* context, const char* english);
const char* TranslatedUtf8Plural(const char* english, const char* englishPlural, unsigned long n);
const char* TranslatedUtf8PluralIn(const char* context, const char* english,
                                   const char* englishPlural, unsigned long n);

// Marks a text for the template without looking it up: for texts kept in tables
// and looked up where they are shown (Translated(table[i].name)).
constexpr const char* TranslatableText(const char* english) {
    return english;
}

// The same where the text must stay a string literal (a character array's
// initializer): it stands for the literal itself.
#define TRANSLATABLE_TEXT(english) english

// The catalog the texts come from, chosen at the first look-up: its name ("de",
// "pt_BR") and path; both "" while the texts are English.
std::string TranslationLanguage();
std::string TranslationCatalogPath();

// Chooses the language again from WIN.INI and the environment as they are now,
// for the texts looked up from then on (the texts handed out before stay valid).
void ChooseTranslationLanguage();
