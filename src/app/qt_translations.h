// Qt's own texts (the file dialogs' "Salvar", "Cancelar", a text box's
// menu) in Brazilian Portuguese, as every text of the game.
#pragma once

class QCoreApplication;

namespace korval {

// Loads Qt's Brazilian Portuguese translations from Qt's own folder; true
// when they were found. Without them Qt speaks English, and the game plays on.
bool LoadQtTranslations(QCoreApplication& app);

}  // namespace korval
