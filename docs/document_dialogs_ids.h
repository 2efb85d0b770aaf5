#pragma once
// Control ids of the document selection dialog (resource 103) and save dialog (resource 106).
#define IDC_SELECT_OK 1022
#define IDC_SELECT_CANCEL 1023
#define IDC_SELECT_LIST 1024
#define IDC_SELECT_PROMPT 1025

#define IDC_SAVE_OK 1029
#define IDC_SAVE_CANCEL 1030
#define IDC_SAVE_TITLE_LABEL 1031
#define IDC_SAVE_NAME_LABEL 1032
#define IDC_SAVE_TITLE 1033
#define IDC_SAVE_NAME 1034
#define IDC_SAVE_EXTENSION 1035
