#pragma once
// Control ids of the guide spelling dialog (resource 210).
#define IDC_GUIDE_PROMPT 2100
#define IDC_GUIDE_STANDARD 2101
#define IDC_GUIDE_HEPBURN 2102
#define IDC_GUIDE_LEARNED 2103
#define IDC_GUIDE_OK 2104
#define IDC_GUIDE_CANCEL 2105
