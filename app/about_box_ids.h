#pragma once
// Control ids of the About box (resource 105).
#define IDC_ABOUT_OK 1026
#define IDC_ABOUT_ICON 1027
#define IDC_ABOUT_TEXT 1028
