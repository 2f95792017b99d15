#include "trainer/trainer_title.h"
#include "trainer/offered_keys.h"

#include <filesystem>

#include "contract/exam_folder.h"
#include "presentation/font_text.h"
#include "presentation/thick_frame.h"
#include "runtime/files.h"
#include "runtime/machine.h"
#include "trainer/shown_text.h"
#include "trainer/trainer_keys.h"
#include "trainer/trainer_screen.h"

namespace provarium {

void ShowTrainerTitle(TrainerContext& context) {
  Machine& machine = context.machine;
  BeginScreen(machine, Text());
  DrawThickFrame(machine, 1, 1, 640, 480, 12, 8);
  DrawThickFrame(machine, 10, 10, 630, 470, 14, 5);
  // The big font only where it is: opening a font that is missing would leave an empty file.
  const std::string font = context.fontFolder + "/" + std::string(kExamFonts[kTitleFontIndex]);
  std::error_code error;
  if (std::filesystem::is_regular_file(font, error)) {
    OpenFontFile(machine, font, 1);
    DrawFontText(machine, "Provarium", 150, 70, 15, 1);
    CloseAllFiles(machine);
  } else {
    PutCentred(machine, 6, 15, "PROVARIUM");
  }
  std::size_t questions = 0;
  for (const BankTopic& topic : context.bank.topics)
    questions += topic.questions.size();
  PutCentred(machine, 11, 14, Shown("Treino para o exame de amador da ANACOM"));
  PutCentred(machine, 13, 11,
             Shown("Categorias 1, 2 e 3 - " + std::to_string(questions) +
                   " perguntas, cada uma com a sua explicação"));
  PutCentred(machine, 15, 7,
             Shown("Estude com um plano que se lembra do que já sabe, faça exames de treino"));
  PutCentred(machine, 16, 7, Shown("e simulados do exame oficial, e veja o seu progresso."));
  PutCentred(machine, 20, 12, Shown("Versão " PROVARIUM_VERSION));
  PutCentred(machine, 25, 10, Shown("Prima uma tecla para começar"));
  DiscardTypedKeys(machine);
  WaitAnyKey(machine, "Começar");
  DiscardTypedKeys(machine);
}

}  // namespace provarium
