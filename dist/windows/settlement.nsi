; The Windows installer (scripts/build-windows.sh makes it with makensis -DVERSION -DSTAGE -DOUTFILE).
; By default the game goes to this user's programs folder and needs no administrator rights; with
; /ALLUSERS it goes to Program Files for every account (administrators only), where the program and
; its data are read-only to the players. The saves and logs (in each player's roaming application
; data) are never touched, not by the uninstaller either. /S installs and removes silently.
; A 64-bit installer for the 64-bit game (it runs where the game runs, 32-bit support or not).
Target amd64-unicode
SetCompressor /SOLID lzma
Name "Settlement"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Settlement"
ShowInstDetails nevershow

!include LogicLib.nsh
!include FileFunc.nsh
!include MUI2.nsh
!include x64.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Settlement"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Var AllUsers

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
      MessageBox MB_ICONSTOP "Installing for all users needs an administrator's rights." /SD IDOK
      SetErrorLevel 740
      Quit
    ${EndIf}
    StrCpy $AllUsers 1
    SetShellVarContext all
    StrCpy $INSTDIR "$PROGRAMFILES64\Settlement"
  ${Else}
    SetShellVarContext current
  ${EndIf}
FunctionEnd

Section "Settlement"
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateDirectory "$SMPROGRAMS\Settlement"
  CreateShortcut "$SMPROGRAMS\Settlement\Settlement.lnk" "$INSTDIR\settlement.exe"
  CreateShortcut "$SMPROGRAMS\Settlement\Uninstall Settlement.lnk" "$INSTDIR\uninstall.exe"
  ; SHCTX: this user's registry, or the machine's for all users.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "Settlement"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${If} $AllUsers == 1
    ; The data of every account's game is the administrator's: read-only for the players.
    nsExec::Exec 'icacls "$INSTDIR" /inheritance:r /grant:r *S-1-5-32-544:(OI)(CI)F *S-1-5-18:(OI)(CI)F *S-1-5-32-545:(OI)(CI)RX'
    Pop $0
  ${EndIf}
SectionEnd

Function un.onInit
  SetRegView 64
  ; Installed for all users when the machine's uninstall entry names this folder.
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
FunctionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\Settlement\Settlement.lnk"
  Delete "$SMPROGRAMS\Settlement\Uninstall Settlement.lnk"
  RMDir "$SMPROGRAMS\Settlement"
  RMDir /r "$INSTDIR\assets"
  Delete "$INSTDIR\*.exe"
  Delete "$INSTDIR\*.dll"
  Delete "$INSTDIR\README.txt"
  RMDir "$INSTDIR"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
