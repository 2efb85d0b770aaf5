#pragma once
// Control ids of the input method dialog (resource 230).
#define IDC_INPUT_METHOD_PROMPT 2300
#define IDC_INPUT_METHOD_ROMAJI 2301
#define IDC_INPUT_METHOD_KANA 2302
#define IDC_INPUT_METHOD_OK 2303
#define IDC_INPUT_METHOD_CANCEL 2304
