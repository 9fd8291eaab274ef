/*
 * Turns the bytes of a .mo file into a sorted table of views and answers look-ups from it by
 * binary search. Load reads the file and hands it to FromBytes, which copies it into bytes_,
 * checks the layout and header and fills the table with views of that copy. Find locates a key and
 * calls Check, which judges the entry once and keeps its finding in the slot of the same index in
 * lazy_. The table's order and bytes_ must therefore not change once FromBytes is done.
 */
#include "platform/core/message_catalog.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/core/ascii_case.h"
#include "platform/core/cp1252.h"
#include "platform/core/file.h"
#include "platform/core/format_directives.h"
#include "platform/core/text_trim.h"

namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::size_t kHeaderSize = 28;
constexpr long long kMaxCatalogBytes = 16 * 1024 * 1024;

// Copies the bytes out, since `at` need not be aligned. The caller must know that at + 4 lies
// within `bytes`.
std::uint32_t Word(std::string_view bytes, std::size_t at, bool swapped) {
    std::uint32_t w = 0;
    std::memcpy(&w, bytes.data() + at, 4);
    return swapped ? __builtin_bswap32(w) : w;
}

bool IsWellFormedUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        // 0xFFFD stands for a malformed sequence, but a text may also contain that character
        // itself, as EF BF BD; only the former refuses the text.
        if (NextUtf8Character(text, i) == 0xFFFD && text.substr(start, 3) != "\xEF\xBF\xBD")
            return false;
    }
    return true;
}

// The forms of a translation, split at their 0 bytes.
std::vector<std::string_view> Forms(std::string_view text) {
    // There is at least one form, even for an empty text, so Check may take back().
    std::vector<std::string_view> forms;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\0', start);
        forms.push_back(
            text.substr(start, end == std::string_view::npos ? text.npos : end - start));
        if (end == std::string_view::npos)
            return forms;
        start = end + 1;
    }
}

// The value of a header field ("Plural-Forms"), without the line's end.
std::optional<std::string_view> HeaderField(std::string_view header, std::string_view name) {
    for (std::size_t start = 0; start < header.size();) {
        std::size_t end = header.find('\n', start);
        if (end == std::string_view::npos)
            end = header.size();
        std::string_view line = header.substr(start, end - start);
        std::size_t colon = line.find(':');
        if (colon != std::string_view::npos &&
            EqualIgnoringCase(TrimLine(line.substr(0, colon)), name))
            return TrimLine(line.substr(colon + 1));
        start = end + 1;
    }
    return std::nullopt;
}

} // namespace

std::string MessageCatalog::Key(const char* context, const char* english) {
    std::string key;
    // A context that is empty but not null still adds the 0x04 byte, and so makes another key than
    // no context.
    if (context) {
        key = context;
        key += '\x04';
    }
    key += english ? english : "";
    return key;
}

ResultOf<MessageCatalog> MessageCatalog::FromBytes(std::string_view bytes,
                                                   const std::string& name) {
    auto fault = [&](const char* cause) {
        return Result::FileFailed("Cannot read", name, 0, cause);
    };
    if (bytes.size() < kHeaderSize)
        return fault("not a message catalog");
    // The magic number tells the file's byte order: a mismatch means trying again with swapped
    // bytes, and a second mismatch means no catalog at all.
    const bool swapped = Word(bytes, 0, false) != kMagic;
    if (Word(bytes, 0, swapped) != kMagic)
        return fault("not a message catalog");
    if (Word(bytes, 4, swapped) >> 16 > 1)
        return fault("a message catalog of an unknown revision");
    const std::uint32_t count = Word(bytes, 8, swapped);
    const std::uint64_t originals = Word(bytes, 12, swapped);
    const std::uint64_t translations = Word(bytes, 16, swapped);
    // Each table has 8 bytes per text, a length and an offset. The sums are 64 bits wide, so a
    // huge count cannot wrap round and pass: 5 texts with a table at 28 need 68 bytes.
    if (originals + 8ull * count > bytes.size() || translations + 8ull * count > bytes.size())
        return fault("cut short");

    MessageCatalog catalog;
    catalog.bytes_.assign(bytes.begin(), bytes.end());
    const std::string_view stored(catalog.bytes_.data(), catalog.bytes_.size());
    // The string of table entry `i`, which must end in a 0 byte inside the file.
    auto text = [&](std::uint64_t table, std::uint32_t i) -> std::optional<std::string_view> {
        const std::uint64_t length = Word(stored, table + 8ull * i, swapped);
        const std::uint64_t offset = Word(stored, table + 8ull * i + 4, swapped);
        // The >= keeps room for the 0 byte: in a file of 100 bytes, offset 90 with length 9 has it
        // at byte 99, while length 10 is refused.
        if (offset + length >= stored.size() || stored[offset + length] != '\0')
            return std::nullopt;
        return stored.substr(offset, length);
    };

    bool utf8 = true;
    catalog.entries_.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const auto original = text(originals, i);
        const auto translation = text(translations, i);
        if (!original || !translation)
            return fault("cut short");
        if (original->empty()) { // the header
            if (auto type = HeaderField(*translation, "Content-Type")) {
                const std::size_t at = AsciiFolded(*type).find("charset=");
                const std::string charset =
                    at == std::string::npos ? "" : AsciiFolded(type->substr(at + 8));
                // No charset named counts as UTF-8, and so does "charset", the placeholder a
                // template's header holds until it is filled in.
                utf8 = charset.empty() || charset == "utf-8" || charset == "ascii" ||
                       charset == "us-ascii" || charset == "charset";
            }
            if (auto forms = HeaderField(*translation, "Plural-Forms")) {
                if (auto rule = PluralRule::FromHeader(*forms))
                    catalog.plural_ = *rule;
                else
                    return fault("a catalog whose plural rule does not read");
            }
            continue;
        }
        if (!utf8)
            return fault("a catalog in another code than UTF-8");
        // The key is the English text, or its singular where it has plural forms.
        catalog.entries_.push_back(
            Entry{original->substr(0, original->find('\0')), *original, *translation});
    }
    // msgfmt writes the texts in order; a catalog made otherwise is put in order.
    auto byKey = [](const Entry& a, const Entry& b) { return a.key < b.key; };
    // Find needs this order for its binary search. The sort is stable because Find takes the first
    // usable entry of equal keys, which should be the file's first.
    if (!std::is_sorted(catalog.entries_.begin(), catalog.entries_.end(), byKey))
        std::stable_sort(catalog.entries_.begin(), catalog.entries_.end(), byKey);
    // Made after the sort, one slot per entry by index; make_unique value-initialises them, so
    // each starts as kUnchecked.
    catalog.lazy_->checked = std::make_unique<Checked[]>(catalog.entries_.size());
    return catalog;
}

const MessageCatalog::Checked& MessageCatalog::Check(std::size_t i) const {
    Checked& checked = lazy_->checked[i];
    // Once an entry is judged, readers return here without the lock. The acquire pairs with the
    // release store at the end, so whoever sees the state also sees forms and cp1252.
    if (checked.state.load(std::memory_order_acquire) != kUnchecked)
        return checked;
    std::lock_guard lock(lazy_->mutex);
    // Another thread may have judged the entry while this one waited; relaxed is enough, as the
    // mutex already orders the two.
    if (checked.state.load(std::memory_order_relaxed) != kUnchecked)
        return checked;
    const Entry& entry = entries_[i];
    // A form that reads other arguments than its English text leaves the whole
    // text untranslated: the program's own English takes what it is given. The
    // forms of a plural are held to the English plural, which reads the count.
    const std::vector<std::string_view> englishForms = Forms(entry.english);
    const std::string_view english = englishForms.back();
    const std::vector<std::string_view> forms = Forms(entry.translation);
    // The number of forms must fit the 16-bit field, and a text without an English plural may have
    // just one translated form.
    bool usable = IsWellFormedUtf8(entry.translation) && forms.size() <= 0xFFFF &&
                  (englishForms.size() > 1 || forms.size() == 1);
    for (std::size_t k = 0; usable && k < forms.size(); ++k)
        usable = TakesSameArguments(english, forms[k]);
    if (usable) {
        checked.forms = static_cast<std::uint16_t>(forms.size());
        std::string converted;
        if (Utf8ToCp1252(entry.translation, converted) == 0)
            checked.cp1252 = lazy_->cp1252.emplace_back(std::move(converted)).c_str();
    }
    checked.state.store(usable ? kUsable : kUnusable, std::memory_order_release);
    return checked;
}

std::size_t MessageCatalog::Size() const {
    // Checks each entry, so the first call pays for judging and converting whatever no look-up has
    // asked for yet.
    std::size_t usable = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        usable += Check(i).state.load(std::memory_order_acquire) == kUsable;
    return usable;
}

ResultOf<MessageCatalog> MessageCatalog::Load(const std::string& path) {
    File file;
    if (Result opened = file.Open(path, File::Mode::Read); opened.HasError())
        return opened;
    const long long size = file.Size();
    if (size < 0)
        return Result::FileFailed("Cannot read", path, file.LastError());
    if (size > kMaxCatalogBytes)
        return Result::FileFailed("Cannot read", path, 0, "too large for a message catalog");
    std::string bytes(static_cast<std::size_t>(size), '\0');
    const long n = file.Read(bytes.data(), bytes.size());
    if (n < 0)
        return Result::FileFailed("Cannot read", path, file.LastError());
    // The read may bring fewer bytes than the size said; the unfilled tail is dropped so that
    // FromBytes does not take it for data.
    bytes.resize(static_cast<std::size_t>(n));
    return FromBytes(bytes, path);
}

const char* MessageCatalog::Find(std::string_view key, unsigned long n, TextCode code) const {
    auto at = std::lower_bound(entries_.begin(), entries_.end(), key,
                               [](const Entry& e, std::string_view k) { return e.key < k; });
    // Of entries with the same key, the first that can stand for its text.
    for (; at != entries_.end() && at->key == key; ++at) {
        const Checked& checked = Check(static_cast<std::size_t>(at - entries_.begin()));
        if (checked.state.load(std::memory_order_acquire) != kUsable)
            continue;
        // The UTF-8 view can serve as a C string because FromBytes insisted on the 0 byte behind
        // it.
        const char* text = code == TextCode::Utf8 ? at->translation.data() : checked.cp1252;
        if (!text || checked.forms == 1)
            return text;
        const unsigned form = plural_.FormFor(n);
        // A translation may hold fewer forms than the catalog's rule counts.
        if (form >= checked.forms)
            return nullptr;
        // Forms lie one after another, each ended by a 0 byte: for form 1 of "Datei\0Dateien" the
        // pointer moves 5 + 1 bytes.
        for (unsigned k = 0; k < form; ++k)
            text += std::strlen(text) + 1;
        return text;
    }
    return nullptr;
}
