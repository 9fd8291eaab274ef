#pragma once
// Inside the window layer: the style's icons that a window may never show (the
// menu bar's extension button, put up only when its items do not fit) are
// decoded when first drawn, not when the widget is made.

class QStyle;

// `base` wrapped, to be set as the application's style; it owns `base`.
QStyle* WithDeferredIcons(QStyle* base);
