/*
 * Looks texts up in the catalog of the chosen language and falls back to the English the caller
 * gave. The public look-ups all end in Look, which gets the catalog from Current. The first of
 * them makes Current run Choose once; later ones read an atomic pointer. Choose tries the wanted
 * names in turn, loads catalogs under the mutex and publishes the result, and
 * ChooseTranslationLanguage runs it again to swap the pointer while earlier catalogs stay loaded.
 */
#include "platform/core/translation.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/core/catalog_locate.h"
#include "platform/core/language_choice.h"
#include "platform/core/message_catalog.h"

namespace {

struct LoadedCatalog {
    std::string name;
    std::string path;
    MessageCatalog catalog;
};

// Catalogs once loaded stay to the end of the program, so that every text handed
// out stays valid; look-ups read the current one without a lock.
struct Catalogs {
    std::mutex mutex;
    // Held by pointer, so that growth of the vector does not move a catalog `current` or a caller
    // still points into.
    std::vector<std::unique_ptr<LoadedCatalog>> loaded;
    // Null means the texts are English.
    std::atomic<const LoadedCatalog*> current{nullptr};
    std::once_flag chosen;
    // Set once a language has been chosen: the look-ups' way past call_once, whose
    // every call costs more than the look-up of an English text itself.
    std::atomic<bool> ready{false};
};

Catalogs& TheCatalogs() {
    static Catalogs catalogs;
    return catalogs;
}

// The catalog at `path`, read once.
const LoadedCatalog* Loaded(Catalogs& c, const std::string& name, const std::string& path) {
    // The caller holds the mutex. Going back to an earlier language finds its catalog here and
    // adds no second copy.
    for (const auto& l : c.loaded)
        if (l->path == path)
            return l.get();
    ResultOf<MessageCatalog> read = MessageCatalog::Load(path);
    // A failed load is not remembered, so a later choice tries the file again.
    if (read.HasError())
        return nullptr;
    c.loaded.push_back(std::make_unique<LoadedCatalog>(LoadedCatalog{name, path, read.release()}));
    return c.loaded.back().get();
}

void Choose() {
    Catalogs& c = TheCatalogs();
    // call_once covers only the first choice; the lock also keeps repeated ones from changing
    // `loaded` together.
    std::lock_guard lock(c.mutex);
    const LoadedCatalog* chosen = nullptr;
    ChooseCatalog(WantedCatalogNames(CurrentLanguageSources()), [&](const std::string& name) {
        const std::string path = FindCatalog(name);
        // Each try replaces the one before, so a name without a loadable catalog leaves null.
        chosen = path.empty() ? nullptr : Loaded(c, name, path);
        return chosen != nullptr;
    });
    // Stored before `ready`: a thread that sees `ready` set then also sees this pointer, and does
    // not take the initial null for English.
    c.current.store(chosen, std::memory_order_release);
    c.ready.store(true, std::memory_order_release);
}

const MessageCatalog* Current() {
    Catalogs& c = TheCatalogs();
    if (!c.ready.load(std::memory_order_acquire))
        std::call_once(c.chosen, Choose);
    const LoadedCatalog* l = c.current.load(std::memory_order_acquire);
    return l ? &l->catalog : nullptr;
}

const char* Look(const char* context, const char* english, const char* englishPlural,
                 unsigned long n, TextCode code) {
    const char* fallback = englishPlural && n != 1 ? englishPlural : english;
    // Callers never get null: with no text to fall back on they get an empty one.
    if (!fallback)
        return "";
    const MessageCatalog* catalog = Current();
    if (!catalog || !english)
        return fallback;
    const char* found = nullptr;
    if (context)
        found = catalog->Find(MessageCatalog::Key(context, english), n, code);
    else
        found = catalog->Find(english, n, code);
    // An empty translation is none (msgfmt leaves untranslated texts out, but a
    // catalog made otherwise may carry them).
    return found && *found ? found : fallback;
}

} // namespace

const char* Translated(const char* english) {
    return Look(nullptr, english, nullptr, 1, TextCode::Cp1252);
}
const char* TranslatedIn(const char* context, const char* english) {
    return Look(context, english, nullptr, 1, TextCode::Cp1252);
}
const char* TranslatedPlural(const char* english, const char* englishPlural, unsigned long n) {
    return Look(nullptr, english, englishPlural, n, TextCode::Cp1252);
}
const char* TranslatedPluralIn(const char* context, const char* english, const char* englishPlural,
                               unsigned long n) {
    return Look(context, english, englishPlural, n, TextCode::Cp1252);
}

const char* TranslatedUtf8(const char* english) {
    return Look(nullptr, english, nullptr, 1, TextCode::Utf8);
}
const char* TranslatedUtf8In(const char* context, const char* english) {
    return Look(context, english, nullptr, 1, TextCode::Utf8);
}
const char* TranslatedUtf8Plural(const char* english, const char* englishPlural, unsigned long n) {
    return Look(nullptr, english, englishPlural, n, TextCode::Utf8);
}
const char* TranslatedUtf8PluralIn(const char* context, const char* english,
                                   const char* englishPlural, unsigned long n) {
    return Look(context, english, englishPlural, n, TextCode::Utf8);
}

std::string TranslationLanguage() {
    // Called only so that the language has been chosen before `current` is read.
    Current();
    const LoadedCatalog* l = TheCatalogs().current.load(std::memory_order_acquire);
    return l ? l->name : "";
}

std::string TranslationCatalogPath() {
    Current();
    const LoadedCatalog* l = TheCatalogs().current.load(std::memory_order_acquire);
    return l ? l->path : "";
}

void ChooseTranslationLanguage() {
    // Uses up the first-time flag, so that no look-up runs Choose through it afterwards, and waits
    // for a first choice already under way in another thread.
    std::call_once(TheCatalogs().chosen, [] {});
    Choose();
}
