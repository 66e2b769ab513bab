; The Windows installer of KTV Panel, built by scripts/windows.sh:
;   makensis -DVERSION=0.1.0 -DSTAGE=<folder> -DICON=<ktv-panel.ico> -DOUTFILE=<setup.exe> ktv-panel.nsi
; STAGE holds what is installed: the three programs, README.txt, LICENSE.txt and the
; licences of the code compiled into them (licenses\). The pages, the Start-menu entries and
; the uninstaller speak Chinese or English as the system does when installing; /S installs
; and uninstalls without a page. Neither replaces nor removes the programs while one of
; them runs: it asks for the panel to be closed, and without pages (/S) it says so on
; standard error and ends with exit code 2. Uninstalling leaves only what the user made:
; presets wherever they were saved, and the settings and snapshots in %APPDATA%\ktv-panel.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define PRODUCT "KTV Panel"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\ktv-panel"
!define PUBLISHER "The ktv-panel maintainers"
; The Start-menu entries in each language; the uninstaller and a new install remove both.
!define SHORTCUT_DEMO_EN "${PRODUCT} demo"
!define SHORTCUT_DEMO_ZH "${PRODUCT} 演示"
; The exit code of a setup or an uninstall that could not do its job.
!define EXIT_FAILED 2

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
; A file that cannot be written fails the install; it is never skipped.
AllowSkipFiles off

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\ktv-panel.exe"
; The GPL asks nothing of whoever runs the program: shown, not to be agreed to.
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!define MUI_LICENSEPAGE_TEXT_BOTTOM "$(LicenceNote)"
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The first is the fallback for a system in neither language.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "SimpChinese"

LangString LicenceNote ${LANG_ENGLISH} "KTV Panel is free software under the GNU General Public License, version 3 or later. Using it asks nothing of you; the licence says what you may do when you pass it on or change it."
LangString LicenceNote ${LANG_SIMPCHINESE} "KTV Panel 是自由软件，按 GNU 通用公共许可证第 3 版或更高版本发布。使用本程序无需接受任何条件；许可证说明的是转发或修改本程序时的权利和义务。"
LangString ShortcutDemo ${LANG_ENGLISH} "${SHORTCUT_DEMO_EN}"
LangString ShortcutDemo ${LANG_SIMPCHINESE} "${SHORTCUT_DEMO_ZH}"
LangString ProgramRunning ${LANG_ENGLISH} "KTV Panel is running (the panel, its demo's simulator or ktv-ctl, from $INSTDIR). Close it, then try again."
LangString ProgramRunning ${LANG_SIMPCHINESE} "KTV Panel 正在运行（面板、演示用的模拟处理器或 ktv-ctl，位于 $INSTDIR）。请先关闭它，然后再试。"
LangString RemovedOnRestart ${LANG_ENGLISH} "Some files of KTV Panel are in use; Windows removes them when it restarts."
LangString RemovedOnRestart ${LANG_SIMPCHINESE} "KTV Panel 的部分文件正在使用中，Windows 将在重新启动时删除它们。"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "${PRODUCT} setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "GPL-3.0-or-later"

; The installer's and the uninstaller's shared functions (the uninstaller's take "un.").
!macro SharedFunctions UN
; Writes the text on the stack to standard error, or to the console it was started from: as
; UTF-16 to a console, as UTF-8 to a pipe or a file, as the panel's programs do.
Function ${UN}SayOnStandardError
  Exch $0
  Push $1
  Push $2
  Push $3
  Push $4
  System::Call 'kernel32::GetStdHandle(i -12) p .r1'
  ${If} $1 P<= 0
    System::Call 'kernel32::AttachConsole(i -1)'
    System::Call 'kernel32::CreateFileW(w "CONOUT$$", i 0xC0000000, i 3, p 0, i 3, i 0, p 0) p .r1'
  ${EndIf}
  StrCpy $0 "$0$\r$\n"
  StrLen $2 $0
  System::Call 'kernel32::GetConsoleMode(p r1, *i .r3) i .r4'
  ${If} $4 <> 0
    System::Call 'kernel32::WriteConsoleW(p r1, w r0, i r2, *i .r3, p 0)'
  ${Else}
    System::Call 'kernel32::WideCharToMultiByte(i 65001, i 0, w r0, i r2, p 0, i 0, p 0, p 0) i .r3'
    System::Alloc $3
    Pop $4
    System::Call 'kernel32::WideCharToMultiByte(i 65001, i 0, w r0, i r2, p r4, i r3, p 0, p 0)'
    System::Call 'kernel32::WriteFile(p r1, p r4, i r3, *i .r2, p 0)'
    System::Free $4
  ${EndIf}
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

; "1" on the stack when a running program holds the file named on the stack (the file of a
; running program cannot be opened for writing), else "".
Function ${UN}InUse
  Exch $0
  Push $1
  ${If} ${FileExists} $0
    ClearErrors
    FileOpen $1 $0 a
    ${If} ${Errors}
      StrCpy $0 "1"
    ${Else}
      FileClose $1
      StrCpy $0 ""
    ${EndIf}
  ${Else}
    StrCpy $0 ""
  ${EndIf}
  Pop $1
  Exch $0
FunctionEnd

; Returns once none of the programs in $INSTDIR runs. Until then asks for them to be
; closed (Retry, or Cancel: exit code 1); without pages says so and ends with EXIT_FAILED.
Function ${UN}WaitUntilClosed
  Push $0
  Push $1
  ${Do}
    StrCpy $1 ""
    Push "$INSTDIR\ktv-panel.exe"
    Call ${UN}InUse
    Pop $0
    StrCpy $1 "$1$0"
    Push "$INSTDIR\ktv-sim.exe"
    Call ${UN}InUse
    Pop $0
    StrCpy $1 "$1$0"
    Push "$INSTDIR\ktv-ctl.exe"
    Call ${UN}InUse
    Pop $0
    StrCpy $1 "$1$0"
    ${If} $1 == ""
      ${Break}
    ${EndIf}
    ${If} ${Silent}
      Push "$(ProgramRunning)"
      Call ${UN}SayOnStandardError
      SetErrorLevel ${EXIT_FAILED}
      Quit
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(ProgramRunning)" IDRETRY retry
    SetErrorLevel 1
    Quit
    retry:
  ${Loop}
  Pop $1
  Pop $0
FunctionEnd

; The Start-menu entries, in both languages.
Function ${UN}DeleteShortcuts
  SetShellVarContext all
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$SMPROGRAMS\${SHORTCUT_DEMO_EN}.lnk"
  Delete "$SMPROGRAMS\${SHORTCUT_DEMO_ZH}.lnk"
FunctionEnd
!macroend
!insertmacro SharedFunctions ""
!insertmacro SharedFunctions "un."

Function .onInit
  SetRegView 64
FunctionEnd

Function un.onInit
  SetRegView 64
  ; The language the installer spoke.
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallerLanguage"
  ${If} $0 != ""
    StrCpy $LANGUAGE $0
  ${EndIf}
  Call un.WaitUntilClosed
FunctionEnd

Section
  Call WaitUntilClosed
  SetOutPath "$INSTDIR"
  File "${STAGE}\ktv-panel.exe"
  File "${STAGE}\ktv-ctl.exe"
  File "${STAGE}\ktv-sim.exe"
  File "${STAGE}\README.txt"
  File "${STAGE}\LICENSE.txt"
  File /r "${STAGE}\licenses"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; An earlier install's entries may be in the other language.
  Call DeleteShortcuts
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\ktv-panel.exe"
  ; Tries the panel without the hardware, against a simulated processor on loopback.
  CreateShortcut "$SMPROGRAMS\$(ShortcutDemo).lnk" "$INSTDIR\ktv-panel.exe" "--demo"

  ; Apps & Features. No help link: the project has no web page to link to.
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\ktv-panel.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallerLanguage" "$LANGUAGE"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  ; Again: a program may have started while the confirmation page was up.
  Call un.WaitUntilClosed
  Call un.DeleteShortcuts
  ; A program started since the check leaves its file to be removed when Windows restarts.
  Delete /REBOOTOK "$INSTDIR\ktv-panel.exe"
  Delete /REBOOTOK "$INSTDIR\ktv-ctl.exe"
  Delete /REBOOTOK "$INSTDIR\ktv-sim.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\LICENSE.txt"
  RMDir /r "$INSTDIR\licenses"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  ${If} ${RebootFlag}
    ${If} ${Silent}
      Push "$(RemovedOnRestart)"
      Call un.SayOnStandardError
      ; ERROR_SUCCESS_REBOOT_REQUIRED: done once Windows restarts.
      SetErrorLevel 3010
    ${Else}
      MessageBox MB_OK|MB_ICONINFORMATION "$(RemovedOnRestart)"
    ${EndIf}
  ${EndIf}
SectionEnd
