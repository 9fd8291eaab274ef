/*
 * Holds the publisher's name and notice text as constants shared by every source that includes
 * them.
 */
#pragma once
// The publisher notice shown for Control with the keypad's multiply key.

inline constexpr const char* kPublisherName = "Tallow Lane Software";

// The name is spelled out again in this text, so changing kPublisherName alone leaves it as it
// was.
inline constexpr const char* kPublisherNotice =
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
    "All rights reserved.";
