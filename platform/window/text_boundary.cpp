// Where the program's texts meet the window system: the program holds code page
// 1252, Qt holds Unicode. Every conversion of the layer goes through here, and the
// edit fields that may refuse characters the code page cannot hold.
#include <QComboBox>
#include <QLineEdit>
#include <QValidator>

#include "platform/core/cp1252.h"
#include "platform/core/message_box.h"
#include "platform/window/text_boundary_internal.h"
#include "platform/window/window_internal.h"

namespace {

constexpr char kNoByte = '?';

bool IsHighSurrogate(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}

bool IsLowSurrogate(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

// The character at `i` of `text` (a surrogate pair as one) and its length in units.
char32_t CharacterAt(const QString& text, qsizetype i, qsizetype& units) {
    const char16_t u = text[i].unicode();
    if (IsHighSurrogate(u) && i + 1 < text.size() && IsLowSurrogate(text[i + 1].unicode())) {
        units = 2;
        return QChar::surrogateToUcs4(u, text[i + 1].unicode());
    }
    units = 1;
    return u;
}

// Takes out of what the user typed or pasted every character the code page cannot
// hold, with one beep for the lot; the rest of the edit stands.
class StorableOnly : public QValidator {
  public:
    explicit StorableOnly(QObject* parent) : QValidator(parent) {}
    State validate(QString& input, int& position) const override {
        if (wl::FirstUnstorable(input) == 0)
            return Acceptable;
        QString kept;
        kept.reserve(input.size());
        int cursor = position;
        for (qsizetype i = 0, units = 1; i < input.size(); i += units) {
            const char32_t c = CharacterAt(input, i, units);
            if (Cp1252Holds(c))
                kept.append(input.mid(i, units));
            else if (i < position)
                cursor -= static_cast<int>(units);
        }
        input = kept;
        position = cursor;
        MessageBeep(-1);
        return Acceptable;
    }
};

// The field a user types into: an edit control, or a combo box's edit field.
QLineEdit* TypedField(HWND window) {
    if (!wl::Live(window) || !window->control)
        return nullptr;
    QWidget* input = window->control->InputWidget();
    if (auto* edit = qobject_cast<QLineEdit*>(input))
        return edit;
    if (auto* box = qobject_cast<QComboBox*>(input))
        return box->lineEdit();
    return nullptr;
}

} // namespace

namespace wl {

QString ToQ(std::string_view text) {
    QString out(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
    QChar* d = out.data();
    for (std::size_t i = 0; i < text.size(); ++i)
        d[i] = QChar(static_cast<char16_t>(Cp1252ToUnicode(static_cast<unsigned char>(text[i]))));
    return out;
}

QString ToQ(const std::string& text) {
    return ToQ(std::string_view(text));
}

QString ToQ(const char* text) {
    return ToQ(std::string_view(text ? text : ""));
}

std::string FromQ(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0, units = 1; i < text.size(); i += units) {
        const int b = UnicodeToCp1252(CharacterAt(text, i, units));
        out.push_back(b >= 0 ? static_cast<char>(b) : kNoByte);
    }
    return out;
}

char32_t FirstUnstorable(const QString& text) {
    for (qsizetype i = 0, units = 1; i < text.size(); i += units) {
        const char32_t c = CharacterAt(text, i, units);
        if (!Cp1252Holds(c))
            return c;
    }
    return 0;
}

} // namespace wl

void RefuseUnstorableInput(HWND control, bool refuse) {
    QLineEdit* field = TypedField(control);
    if (!field)
        return;
    const QValidator* old = field->validator();
    field->setValidator(refuse ? new StorableOnly(field) : nullptr);
    delete old;
}

char32_t UnstorableCharacter(HWND window) {
    QLineEdit* field = TypedField(window);
    return field ? wl::FirstUnstorable(field->text()) : 0;
}
