#pragma once
// Control ids of the reading correction dialog (resource 200).
#define IDC_FIX_SENTENCE_LABEL 2000
#define IDC_FIX_SENTENCE 2001
#define IDC_FIX_WORDS_LABEL 2002
#define IDC_FIX_WORDS 2003
#define IDC_FIX_TARGET 2004
#define IDC_FIX_READING_LABEL 2005
#define IDC_FIX_READING 2006
#define IDC_FIX_HINT 2007
