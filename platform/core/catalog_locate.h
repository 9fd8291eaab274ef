#pragma once
// Where the catalogs of the program's texts lie: LANG/LC_MESSAGES/horalux.mo under
// a locale directory, as gettext lays them out ("de/LC_MESSAGES/horalux.mo").

#include <string>
#include <vector>

// The catalogs' domain: the name of each catalog file, without ".mo".
inline constexpr const char* kCatalogDomain = "horalux";

// The locale directories searched, in order: $HORALUX_LOCALE_DIR alone when set; else the
// installation's share/locale (the parent of bin/, or the grandparent of
// libexec/horalux/ where the window program lives); and the build tree's locale/
// for a program run where it was built. The machine's other catalogs
// (/usr/share/locale of another prefix) are not searched: a catalog is the one
// built with the program.
std::vector<std::string> CatalogDirectories();

// The path of the catalog for `name` ("de", "pt_BR") in the first directory that
// has one, or "" where none has.
std::string FindCatalog(const std::string& name);
