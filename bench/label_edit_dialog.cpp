// The fair floor for start-up measurements: a Qt program that shows a dialog with
// one label and one line edit (every program that shows text pays for the font
// database), reports the label's first paint and quits. Typing into its field
// (with HORALUX_ECHO_TYPING=1) puts the text into the label, the yardstick of the
// keystroke benchmark through X; the program then stays after its first paint.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>

#include <cstdlib>
#include <cstring>

#include "shown_signal.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.resize(330, 210);
    auto* edit = new QLineEdit(&dialog);
    edit->setGeometry(10, 40, 300, 24);
    auto* label = new QLabel("The time in Albany, NY is 2:00PM", &dialog);
    label->setGeometry(10, 120, 300, 24);
    const char* echo = std::getenv("HORALUX_ECHO_TYPING");
    const bool echoing = echo && std::strcmp(echo, "1") == 0;
    if (echoing)
        QObject::connect(edit, &QLineEdit::textEdited, label,
                         [label](const QString& text) { label->setText("The time in " + text); });
    new ShownSignal(label, !echoing);
    dialog.show();
    return app.exec();
}
