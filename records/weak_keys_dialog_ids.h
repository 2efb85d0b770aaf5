#pragma once
// Control ids of the weak-key dialog (resource 109).
#define IDC_WEAK_KEYBOARD 1101
#define IDC_WEAK_KEY_LINE 1102
#define IDC_WEAK_KANA_LABEL 1103
#define IDC_WEAK_KANA_LIST 1104
#define IDC_WEAK_CONFUSION_LABEL 1105
#define IDC_WEAK_CONFUSION_LIST 1106
#define IDC_WEAK_CLOSE 1107
