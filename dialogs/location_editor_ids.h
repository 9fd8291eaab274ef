#pragma once
// The control ids of the location editor's template (resources/dialog_templates.cpp),
// for the editor, its checks (which name the box at fault) and tests.

// The input boxes.
inline constexpr int kEditorNameBoxId = 101;
inline constexpr int kEditorZoneBoxId = 102;
inline constexpr int kEditorBeginOrderId = 103;
inline constexpr int kEditorBeginDayId = 104;
inline constexpr int kEditorBeginMonthId = 105;
inline constexpr int kEditorEndOrderId = 106;
inline constexpr int kEditorEndDayId = 107;
inline constexpr int kEditorEndMonthId = 108;
inline constexpr int kEditorRegionId = 109;
inline constexpr int kEditorCodeId = 110;
inline constexpr int kEditorFollowBoxId = 111;

// Its other controls.
inline constexpr int kEditorCodeLabelId = 304;
inline constexpr int kEditorUpdateButtonId = 202;
inline constexpr int kEditorDeleteButtonId = 203;
inline constexpr int kEditorHelpButtonId = 1002;
inline constexpr int kEditorFollowTextId = 311;
