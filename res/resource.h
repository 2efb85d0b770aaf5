#pragma once
// Resource ids shared by the resource script and the code. Each dialog's control ids live in
// the header beside its code.
#define IDI_MIRABO 1
#define IDD_START_KEY 100
#define IDD_HISTORY 101
#define IDD_PREPARE 102
#define IDD_SELECT_DOCUMENT 103
#define IDR_MAIN_MENU 104
#define IDD_ABOUT 105
#define IDD_SAVE_DOCUMENT 106
#define IDD_DOCUMENT_RECORDS 107
#define IDR_ACCELERATORS 108
#define IDD_WEAK_KEYS 109
#define IDD_READING_FIX 200
#define IDR_KANA_ROMAJI 1
#define RT_KANA_ROMAJI 201

#define IDC_START_KEY_BUTTON 100
#define IDC_HISTORY_BUTTON 101

#define IDM_OPEN_DOCUMENT 40005
#define IDM_SAVE_DOCUMENT 40006
#define IDM_DELETE_DOCUMENT 40016
#define IDM_EXIT 40002
#define IDM_TYPING_RECORDS 40013
#define IDM_DOCUMENT_RECORDS 40014
#define IDM_WEAK_KEYS 40017
#define IDM_CHANGE_START_KEY 40009
#define IDM_VERSION 40010
#define IDM_FIX_READING 42000
