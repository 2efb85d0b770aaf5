/*
 * Records the screen state and sets the menu from one table, with a row for each command and a
 * column for each state. setScreenState stores the state first, then uses it as the column index,
 * and the document name in the context settles the one conditional rule.
 */
#include "shell/screen_state.h"

#include "resource.h"
#include "shell/client_context.h"

namespace mirabo {
namespace {

// What each screen state does with one menu command.
enum MenuRule : uint8_t {
  Greyed,
  Enabled,
  EnabledForNewText, // a text that came from a document cannot be saved as one again
};

struct MenuRow {
  UINT command;
  // Indexed directly by the state value, so the column order must match the values of the state
  // constants.
  MenuRule rule[4]; // Title, Ready, Typing, Result
};

constexpr MenuRow MenuTable[] = {
    {IDM_OPEN_DOCUMENT, {Enabled, Greyed, Greyed, Greyed}},
    {IDM_SAVE_DOCUMENT, {Greyed, EnabledForNewText, Greyed, EnabledForNewText}},
    {IDM_DELETE_DOCUMENT, {Enabled, Greyed, Greyed, Greyed}},
    {IDM_EXIT, {Enabled, Enabled, Enabled, Enabled}},
    {IDM_TYPING_RECORDS, {Enabled, Greyed, Greyed, Enabled}},
    {IDM_DOCUMENT_RECORDS, {Enabled, Greyed, Greyed, Enabled}},
    {IDM_WEAK_KEYS, {Enabled, Greyed, Greyed, Enabled}},
    {IDM_CHANGE_START_KEY, {Enabled, Greyed, Greyed, Greyed}},
    {IDM_INPUT_METHOD, {Enabled, Greyed, Greyed, Greyed}},
    {IDM_PRACTISE_WEAK_KEYS, {Enabled, Greyed, Greyed, Enabled}},
    {IDM_GUIDE_SPELLING, {Enabled, Greyed, Greyed, Enabled}},
    {IDM_VERSION, {Enabled, Enabled, Enabled, Enabled}},
    {IDM_FIX_READING, {Greyed, Enabled, Enabled, Greyed}},
    {IDM_PRACTISE_CLIPBOARD, {Enabled, Greyed, Greyed, Greyed}},
};

} // namespace

void setScreenState(HWND window, int32_t state, ClientContext& context) {
  context.state = state;
  // Any other state is stored but leaves the menu as it was; it must not reach the index below.
  if (state < Title || state > Result) return;
  HMENU menu = GetMenu(window);
  for (const MenuRow& row : MenuTable) {
    const MenuRule rule = row.rule[state];
    // The name is read only now, so it must be set before this call: in Result, an empty
    // documentName enables saving and a filled one greys it.
    const bool enabled =
        rule == Enabled || (rule == EnabledForNewText && context.documentName[0] == 0);
    EnableMenuItem(menu, row.command, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
  }
}

} // namespace mirabo
