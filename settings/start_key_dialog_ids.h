#pragma once
// Control ids of the start key dialog (resource 100).
#define IDC_START_KEY_PROMPT 1
#define IDC_START_KEY_HOTKEY 100
#define IDC_START_KEY_OK 101
#define IDC_START_KEY_CANCEL 102
