// The editor's dialog templates and their controls. A field of the form has
// three ids after kFieldIds + 10 * its FieldId: its label, its control and
// its "..." button, in that order in the template, so that the label comes
// just before its control in z-order (where Windows' accessibility proxy
// looks for a field's name) and Tab runs in reading order.
#pragma once

#define IDD_EDITOR 100
#define IDD_START 101
#define IDD_PROGRESS 102
#define IDR_EDITOR_KEYS 110

#define IDC_FIELDS 1000
#define IDC_GROUPS 900
#define IDC_SHOWN_TITLE 950
#define IDC_PAGE_LABEL 960
#define IDC_PAGE 961
#define IDC_PICTURE 962
#define IDC_FINDINGS_LABEL 963
#define IDC_FINDINGS 964
#define IDC_STATUS 965
#define IDC_SAVE 970
#define IDC_TRY 971
#define IDC_REPORT 972
#define IDC_IMAGE 973
#define IDC_OPEN_FOLDER 980
#define IDC_NEW_DISC 981
#define IDC_PROGRESS_TEXT 990
#define IDC_PROGRESS_BAR 991
#define ID_SAVE_KEY 40001
