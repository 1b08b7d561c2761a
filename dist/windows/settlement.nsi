; The Windows installer (scripts/build-windows.sh makes it with makensis -INPUTCHARSET UTF8 -DVERSION
; -DSTAGE -DICON -DOUTFILE). By default the game goes to this user's programs folder and needs no
; administrator rights; with /ALLUSERS it goes to Program Files for every account (administrators
; only), where the program and its data are read-only to the players. The saves and logs (in each
; player's roaming application data) stay when the game is removed, unless the player asks the
; uninstaller to remove them too. /S installs and removes silently.
; Pages: welcome, licence, components (the desktop shortcut), folder, progress, finish ("Run
; Settlement"); in the languages the game speaks, chosen by the user's display language.
; A 64-bit installer for the 64-bit game (it runs where the game runs, 32-bit support or not).
Target amd64-unicode
SetCompressor zlib
Name "Settlement"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Settlement"
ShowInstDetails nevershow
ShowUninstDetails nevershow
BrandingText "Settlement ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "Settlement"
VIAddVersionKey /LANG=0 "CompanyName" "Emberleaf"
VIAddVersionKey /LANG=0 "FileDescription" "Settlement Setup"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "Copyright (C) the Settlement developers"

!include LogicLib.nsh
!include FileFunc.nsh
!include MUI2.nsh
!include x64.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Settlement"
; The running game holds this mutex of the session (its single-instance lock).
!define GAME_MUTEX "Local\lc_Velmora-settlement.exe.lock"
; Where the game keeps each player's saves, settings and logs (config/config.ini of its data).
!define SAVES_FOLDER "$APPDATA\Emberleaf\Settlement"
; Quit with this exit code when the game runs and the player does not close it (silently: at once).
!define EXIT_GAME_RUNNING 2

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_SMALLDESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\settlement.exe"
!define MUI_FINISHPAGE_NOREBOOTSUPPORT

!insertmacro MUI_PAGE_WELCOME
; makensis works in this folder: the licence is the project's copyright file.
!insertmacro MUI_PAGE_LICENSE "../linux/copyright"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!define MUI_UNCONFIRMPAGE_TEXT_TOP "$(SavesStay)"
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

; The first is the fallback for any other display language.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "German"
!insertmacro MUI_LANGUAGE "French"
!insertmacro MUI_LANGUAGE "Spanish"
!insertmacro MUI_LANGUAGE "Italian"
!insertmacro MUI_LANGUAGE "PortugueseBR"
!insertmacro MUI_LANGUAGE "Polish"
!insertmacro MUI_LANGUAGE "Russian"

LangString GameDescription ${LANG_ENGLISH} "The game, its data and its Start-menu entry."
LangString GameDescription ${LANG_GERMAN} "Das Spiel, seine Daten und sein Eintrag im Startmenü."
LangString GameDescription ${LANG_FRENCH} "Le jeu, ses données et son entrée dans le menu Démarrer."
LangString GameDescription ${LANG_SPANISH} "El juego, sus datos y su entrada en el menú Inicio."
LangString GameDescription ${LANG_ITALIAN} "Il gioco, i suoi dati e la sua voce nel menu Start."
LangString GameDescription ${LANG_PORTUGUESEBR} "O jogo, seus dados e sua entrada no menu Iniciar."
LangString GameDescription ${LANG_POLISH} "Gra, jej dane i jej pozycja w menu Start."
LangString GameDescription ${LANG_RUSSIAN} "Игра, её данные и её пункт в меню «Пуск»."

LangString DesktopShortcut ${LANG_ENGLISH} "Desktop shortcut"
LangString DesktopShortcut ${LANG_GERMAN} "Verknüpfung auf dem Desktop"
LangString DesktopShortcut ${LANG_FRENCH} "Raccourci sur le bureau"
LangString DesktopShortcut ${LANG_SPANISH} "Acceso directo en el escritorio"
LangString DesktopShortcut ${LANG_ITALIAN} "Collegamento sul desktop"
LangString DesktopShortcut ${LANG_PORTUGUESEBR} "Atalho na área de trabalho"
LangString DesktopShortcut ${LANG_POLISH} "Skrót na pulpicie"
LangString DesktopShortcut ${LANG_RUSSIAN} "Ярлык на рабочем столе"

LangString DesktopDescription ${LANG_ENGLISH} "Starts Settlement from the desktop."
LangString DesktopDescription ${LANG_GERMAN} "Startet Settlement vom Desktop aus."
LangString DesktopDescription ${LANG_FRENCH} "Lance Settlement depuis le bureau."
LangString DesktopDescription ${LANG_SPANISH} "Inicia Settlement desde el escritorio."
LangString DesktopDescription ${LANG_ITALIAN} "Avvia Settlement dal desktop."
LangString DesktopDescription ${LANG_PORTUGUESEBR} "Inicia o Settlement pela área de trabalho."
LangString DesktopDescription ${LANG_POLISH} "Uruchamia Settlement z pulpitu."
LangString DesktopDescription ${LANG_RUSSIAN} "Запускает Settlement с рабочего стола."

LangString GameRunning ${LANG_ENGLISH} "Settlement is running. Please close Settlement first, then choose Retry."
LangString GameRunning ${LANG_GERMAN} "Settlement läuft gerade. Bitte schließen Sie zuerst Settlement und wählen Sie dann „Wiederholen“."
LangString GameRunning ${LANG_FRENCH} "Settlement est en cours d'exécution. Veuillez d'abord fermer Settlement, puis choisir Réessayer."
LangString GameRunning ${LANG_SPANISH} "Settlement se está ejecutando. Cierre primero Settlement y luego elija Reintentar."
LangString GameRunning ${LANG_ITALIAN} "Settlement è in esecuzione. Chiudere prima Settlement, quindi scegliere Riprova."
LangString GameRunning ${LANG_PORTUGUESEBR} "O Settlement está em execução. Feche o Settlement primeiro e depois escolha Repetir."
LangString GameRunning ${LANG_POLISH} "Settlement jest uruchomiony. Najpierw zamknij Settlement, a potem wybierz Ponów próbę."
LangString GameRunning ${LANG_RUSSIAN} "Settlement запущен. Сначала закройте Settlement, затем нажмите «Повтор»."

LangString AdministratorNeeded ${LANG_ENGLISH} "Installing for all users needs an administrator's rights."
LangString AdministratorNeeded ${LANG_GERMAN} "Die Installation für alle Benutzer braucht Administratorrechte."
LangString AdministratorNeeded ${LANG_FRENCH} "L'installation pour tous les utilisateurs nécessite les droits d'administrateur."
LangString AdministratorNeeded ${LANG_SPANISH} "La instalación para todos los usuarios requiere derechos de administrador."
LangString AdministratorNeeded ${LANG_ITALIAN} "L'installazione per tutti gli utenti richiede i diritti di amministratore."
LangString AdministratorNeeded ${LANG_PORTUGUESEBR} "A instalação para todos os usuários requer direitos de administrador."
LangString AdministratorNeeded ${LANG_POLISH} "Instalacja dla wszystkich użytkowników wymaga uprawnień administratora."
LangString AdministratorNeeded ${LANG_RUSSIAN} "Для установки для всех пользователей нужны права администратора."

LangString SavesStay ${LANG_ENGLISH} "Your saves and settings stay on this computer (in %APPDATA%\Emberleaf\Settlement): a new installation continues with them. To remove them too, choose so on the next page."
LangString SavesStay ${LANG_GERMAN} "Ihre Spielstände und Einstellungen bleiben auf diesem Computer (in %APPDATA%\Emberleaf\Settlement): Eine neue Installation macht mit ihnen weiter. Um auch sie zu entfernen, wählen Sie das auf der nächsten Seite."
LangString SavesStay ${LANG_FRENCH} "Vos sauvegardes et réglages restent sur cet ordinateur (dans %APPDATA%\Emberleaf\Settlement) : une nouvelle installation les reprend. Pour les supprimer aussi, choisissez-le à la page suivante."
LangString SavesStay ${LANG_SPANISH} "Sus partidas guardadas y ajustes permanecen en este equipo (en %APPDATA%\Emberleaf\Settlement): una nueva instalación continúa con ellos. Para eliminarlos también, elíjalo en la página siguiente."
LangString SavesStay ${LANG_ITALIAN} "I salvataggi e le impostazioni restano su questo computer (in %APPDATA%\Emberleaf\Settlement): una nuova installazione li riprende. Per rimuovere anche questi, sceglierlo nella pagina successiva."
LangString SavesStay ${LANG_PORTUGUESEBR} "Seus jogos salvos e configurações permanecem neste computador (em %APPDATA%\Emberleaf\Settlement): uma nova instalação continua com eles. Para removê-los também, escolha isso na próxima página."
LangString SavesStay ${LANG_POLISH} "Zapisy gry i ustawienia pozostają na tym komputerze (w %APPDATA%\Emberleaf\Settlement): nowa instalacja będzie z nich korzystać. Aby usunąć także je, wybierz to na następnej stronie."
LangString SavesStay ${LANG_RUSSIAN} "Ваши сохранения и настройки остаются на этом компьютере (в %APPDATA%\Emberleaf\Settlement): новая установка продолжит с ними. Чтобы удалить и их, выберите это на следующей странице."

LangString RemoveSaves ${LANG_ENGLISH} "Remove my saves and settings"
LangString RemoveSaves ${LANG_GERMAN} "Meine Spielstände und Einstellungen entfernen"
LangString RemoveSaves ${LANG_FRENCH} "Supprimer mes sauvegardes et réglages"
LangString RemoveSaves ${LANG_SPANISH} "Eliminar mis partidas guardadas y ajustes"
LangString RemoveSaves ${LANG_ITALIAN} "Rimuovi i miei salvataggi e le impostazioni"
LangString RemoveSaves ${LANG_PORTUGUESEBR} "Remover meus jogos salvos e configurações"
LangString RemoveSaves ${LANG_POLISH} "Usuń moje zapisy gry i ustawienia"
LangString RemoveSaves ${LANG_RUSSIAN} "Удалить мои сохранения и настройки"

Var AllUsers

; Waits until no copy of the game runs, the player choosing Retry; Cancel (or a silent run) ends
; the installer or uninstaller before it has changed anything.
!macro WAIT_FOR_CLOSED_GAME prefix
  Function ${prefix}waitForClosedGame
    ${Do}
      System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${GAME_MUTEX}") p .r0'
      ${If} $0 P= 0
        Return
      ${EndIf}
      System::Call 'kernel32::CloseHandle(p r0)'
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(GameRunning)" /SD IDCANCEL IDRETRY retry
      SetErrorLevel ${EXIT_GAME_RUNNING}
      Quit
      retry:
    ${Loop}
  FunctionEnd
!macroend
!insertmacro WAIT_FOR_CLOSED_GAME ""
!insertmacro WAIT_FOR_CLOSED_GAME "un."

Function .onInit
  SetRegView 64
  StrCpy $AllUsers 0
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/ALLUSERS" $1
  ${IfNot} ${Errors}
    UserInfo::GetAccountType
    Pop $1
    ${If} $1 != "Admin"
      MessageBox MB_ICONSTOP "$(AdministratorNeeded)" /SD IDOK
      SetErrorLevel 740
      Quit
    ${EndIf}
    StrCpy $AllUsers 1
    SetShellVarContext all
    StrCpy $INSTDIR "$PROGRAMFILES64\Settlement"
  ${Else}
    SetShellVarContext current
  ${EndIf}
  Call waitForClosedGame
FunctionEnd

Section "Settlement" SectionGame
  SectionIn RO
  ; The game may have been started while the pages were shown.
  Call waitForClosedGame
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateDirectory "$SMPROGRAMS\Settlement"
  CreateShortcut "$SMPROGRAMS\Settlement\Settlement.lnk" "$INSTDIR\settlement.exe"
  CreateShortcut "$SMPROGRAMS\Settlement\Uninstall Settlement.lnk" "$INSTDIR\uninstall.exe"
  ; SHCTX: this user's registry, or the machine's for all users.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "Settlement"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\settlement.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "Emberleaf"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
  ${If} $AllUsers == 1
    ; The data of every account's game is the administrator's: read-only for the players.
    nsExec::Exec 'icacls "$INSTDIR" /inheritance:r /grant:r *S-1-5-32-544:(OI)(CI)F *S-1-5-18:(OI)(CI)F *S-1-5-32-545:(OI)(CI)RX'
    Pop $0
  ${EndIf}
SectionEnd

Section "$(DesktopShortcut)" SectionDesktop
  CreateShortcut "$DESKTOP\Settlement.lnk" "$INSTDIR\settlement.exe"
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionGame} "$(GameDescription)"
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionDesktop} "$(DesktopDescription)"
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Function un.onInit
  SetRegView 64
  ; Installed for all users when the machine's uninstall entry names this folder.
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
  Call un.waitForClosedGame
FunctionEnd

Section "un.Settlement"
  SectionIn RO
  Delete "$SMPROGRAMS\Settlement\Settlement.lnk"
  Delete "$SMPROGRAMS\Settlement\Uninstall Settlement.lnk"
  RMDir "$SMPROGRAMS\Settlement"
  Delete "$DESKTOP\Settlement.lnk"
  RMDir /r "$INSTDIR\assets"
  Delete "$INSTDIR\*.exe"
  Delete "$INSTDIR\*.dll"
  Delete "$INSTDIR\README.txt"
  RMDir "$INSTDIR"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd

; Only when chosen: the saves of the account that removes the game.
Section /o "un.$(RemoveSaves)"
  SetShellVarContext current
  RMDir /r "${SAVES_FOLDER}"
  RMDir "$APPDATA\Emberleaf"
SectionEnd
