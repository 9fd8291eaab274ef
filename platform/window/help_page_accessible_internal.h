#pragma once
// Inside the window layer only (Qt): the help window's page as a reader reads it
// (help_page_accessible.cpp): a document, named by the topic it shows, whose text
// can be read and whose children are its links, each named by its text, that
// Tab reaches and Enter (or the reader's action) follows.

class QTextBrowser;

// Makes `page` answer as the help page; once, when the help window is made.
void MakeHelpPageAccessible(QTextBrowser* page);
// The page shows another topic: its links are new.
void HelpPageChanged(QTextBrowser* page);
