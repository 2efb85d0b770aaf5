#pragma once
// Control ids of the preparation dialog (resource 102).
#define IDC_PREPARE_CANCEL 1018
#define IDC_PREPARE_PROGRESS 1019
#define IDC_PREPARE_COUNTER 1020
#define IDC_PREPARE_LABEL 1021
