#include "app/Orvadel.h"
#include "platform/Application.h"

int main(int argc, char** argv) {
  return orvadel::platform::RunApplication(argc, argv, [] {
    orvadel::platform::SetApplicationTitle(QStringLiteral("Orvadel"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/MAINICON.svg")));
    return std::unique_ptr<QWidget>(orvadel::CreateMainForm().release());
  });
}
