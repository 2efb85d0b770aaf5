#include "settings/guide_spelling_settings_win.h"

#include "settings/app_settings_win.h"
#include "settings/guide_spelling_settings.h"

namespace mirabo {

// Written only when something new was learned, so most runs leave the file alone. A failed
// write keeps the old file whole; what was learned stays for this session.
void learnGuideSpellings(ClientContext& context, const TypingRun& run) {
  const KanaRomajiTable& table = programRomajiTable();
  if (!learnFromRun(context.settings, run, table)) return;
  if (guideStyleOf(context.settings) == GuideStyle::Learned)
    context.guideSpellings = guideSpellingsFor(context.settings, table);
  saveAppSettings(context.settings);
}

} // namespace mirabo
