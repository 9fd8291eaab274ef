#pragma once
// The publisher notice shown for Control with the keypad's multiply key.

#include "platform/core/translation.h"

inline constexpr const char* kPublisherName = "Tallow Lane Software";

// English, marked for translation: shown in the user's language.
inline constexpr const char* kPublisherNotice = TranslatableText(
    // TRANSLATORS: the publisher notice (Ctrl and the keypad's "*"); the sentences
    // are translated, the name, address and telephone kept as they are.
    "Horalux 4.0\n"
    "\n"
    "Horalux and its help file are the work of Tallow Lane Software and are "
    "protected by copyright. You may use this copy on your own computers; you may "
    "not sell it, or pass it on as the work of anyone else.\n"
    "\n"
    "Tallow Lane Software\n"
    "417 Tallow Lane, Suite 12\n"
    "Fernwick, VT 05999\n"
    "Telephone (802) 555-0142\n"
    "\n"
    "All rights reserved.");
