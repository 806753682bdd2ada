; The Windows installer: installs the portable folder's files for the current
; user (no administrator rights needed) or, with /ALLUSERS from an
; administrator, for all users; adds a Start-menu shortcut, an entry in
; "Apps & features" and, if chosen, tinctavo-convert's folder on the PATH.
;
; scripts/package-windows.sh runs it:
;   makensis -DVERSION=1.0.0 -DPUBLISHER=... -DICON=<tinctavo.ico> -DLICENSE=<COPYRIGHT.txt>
;            -DWIZARD_BITMAP=<wizard.bmp> -DFILES=<install list> -DUNFILES=<uninstall list>
;            -DOUTFILE=<setup.exe> tinctavo.nsi
; (wizard.bmp is drawn from the icon by wizard-bitmap.py, beside this file).
;
; Its pages and messages are in Simplified Chinese on a Chinese Windows and
; in English on any other. Run again, it installs into the folder of the
; earlier install (from its "Apps & features" entry) unless /D names
; another, after asking to close a running Tinctavo.
;
; Command line of the setup program:
;   /S          silent
;   /ALLUSERS   for all users, into Program Files (administrators only)
;   /ADDTOPATH  put tinctavo-convert on the PATH (the component of that name)
;   /D=FOLDER   install into FOLDER (last, unquoted)
; The uninstaller takes /S; it removes what the installer put in place.

; A 64-bit installer for 64-bit programs; it also runs where a
; 64-bit Windows has no 32-bit subsystem.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "WinMessages.nsh"
!include "StrFunc.nsh"
${StrStr}
${UnStrStr}
${UnStrRep}

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tinctavo"

Name "Tinctavo ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Tinctavo"
BrandingText "Tinctavo ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "Tinctavo"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "Tinctavo ${VERSION} setup"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (c) 2026 ${PUBLISHER}; MIT licence"

Var AllUsers

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
; Our own picture on the welcome and finish pages, not NSIS's stock one.
!define MUI_WELCOMEFINISHPAGE_BITMAP "${WIZARD_BITMAP}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\tinctavo.exe"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.txt"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The first is the language of a Windows in none of these.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "SimpChinese"

LangString SectionProgramName ${LANG_ENGLISH} "Tinctavo (required)"
LangString SectionProgramName ${LANG_SIMPCHINESE} "Tinctavo（必需）"
LangString SectionPathName ${LANG_ENGLISH} "Add to PATH"
LangString SectionPathName ${LANG_SIMPCHINESE} "添加到 PATH"
LangString SectionProgramText ${LANG_ENGLISH} "Tinctavo and tinctavo-convert, with a Start-menu shortcut."
LangString SectionProgramText ${LANG_SIMPCHINESE} "Tinctavo 与 tinctavo-convert，以及“开始”菜单快捷方式。"
LangString SectionPathText ${LANG_ENGLISH} "Lets cmd and PowerShell find tinctavo-convert in any folder."
LangString SectionPathText ${LANG_SIMPCHINESE} "让 cmd 与 PowerShell 在任何文件夹中都能找到 tinctavo-convert。"
LangString ShortcutText ${LANG_ENGLISH} "Colour constants table and colour text converter"
LangString ShortcutText ${LANG_SIMPCHINESE} "颜色常量表与颜色文本转换"
LangString PathTooLong ${LANG_ENGLISH} "Your PATH is too long to change here; add $INSTDIR to it yourself to run tinctavo-convert from any folder."
LangString PathTooLong ${LANG_SIMPCHINESE} "PATH 太长，无法在此修改；要在任何文件夹中运行 tinctavo-convert，请自行将 $INSTDIR 添加到 PATH。"
LangString NeedsAdmin ${LANG_ENGLISH} "Installing for all users needs administrator rights: run the setup as administrator, or without /ALLUSERS for yourself only."
LangString NeedsAdmin ${LANG_SIMPCHINESE} "为所有用户安装需要管理员权限：请以管理员身份运行安装程序，或不带 /ALLUSERS 只为自己安装。"
LangString CloseRunning ${LANG_ENGLISH} "Tinctavo is running. Close it to go on?"
LangString CloseRunning ${LANG_SIMPCHINESE} "Tinctavo 正在运行。关闭它并继续吗？"
LangString StillRunning ${LANG_ENGLISH} "Tinctavo is still running; close it and run the setup again."
LangString StillRunning ${LANG_SIMPCHINESE} "Tinctavo 仍在运行；请关闭它后重新运行安装程序。"

; The registry root of the install: HKCU for the user, HKLM for all users.
!macro WriteInstallKey NAME TYPE VALUE
    ${If} $AllUsers == 1
        WriteReg${TYPE} HKLM "${UNINSTALL_KEY}" "${NAME}" "${VALUE}"
    ${Else}
        WriteReg${TYPE} HKCU "${UNINSTALL_KEY}" "${NAME}" "${VALUE}"
    ${EndIf}
!macroend

Section "$(SectionProgramName)" SectionProgram
    SectionIn RO
    SetOutPath "$INSTDIR"
    !include "${FILES}"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateShortcut "$SMPROGRAMS\Tinctavo.lnk" "$INSTDIR\tinctavo.exe" "" "$INSTDIR\tinctavo.exe" 0 \
        SW_SHOWNORMAL "" "$(ShortcutText)"

    ${If} $AllUsers == 1
        StrCpy $R0 '"$INSTDIR\uninstall.exe" /ALLUSERS'
    ${Else}
        StrCpy $R0 '"$INSTDIR\uninstall.exe"'
    ${EndIf}
    !insertmacro WriteInstallKey "DisplayName" Str "Tinctavo"
    !insertmacro WriteInstallKey "DisplayVersion" Str "${VERSION}"
    !insertmacro WriteInstallKey "Publisher" Str "${PUBLISHER}"
    !insertmacro WriteInstallKey "DisplayIcon" Str "$INSTDIR\tinctavo.exe,0"
    !insertmacro WriteInstallKey "InstallLocation" Str "$INSTDIR"
    ; Tinctavo has no web site: its support and about links are the README
    ; installed with it, which says what the programs do and where the
    ; licences and sources are. No update link, for there is no address that
    ; publishes updates.
    !insertmacro WriteInstallKey "HelpLink" Str "$INSTDIR\README.txt"
    !insertmacro WriteInstallKey "URLInfoAbout" Str "$INSTDIR\README.txt"
    !insertmacro WriteInstallKey "Readme" Str "$INSTDIR\README.txt"
    !insertmacro WriteInstallKey "UninstallString" Str "$R0"
    !insertmacro WriteInstallKey "QuietUninstallString" Str "$R0 /S"
    !insertmacro WriteInstallKey "NoModify" DWORD 1
    !insertmacro WriteInstallKey "NoRepair" DWORD 1
    ${GetSize} "$INSTDIR" "/S=0K" $R1 $R2 $R3
    IntFmt $R1 "0x%08X" $R1
    !insertmacro WriteInstallKey "EstimatedSize" DWORD "$R1"
SectionEnd

; The folder goes on the PATH of the user (HKCU\Environment) or, for all
; users, of the machine. A PATH too long for the installer's strings is left
; alone rather than cut.
Section /o "$(SectionPathName)" SectionPath
    ${If} $AllUsers == 1
        ReadRegStr $R0 HKLM "SYSTEM\CurrentControlSet\Control\Session Manager\Environment" "Path"
    ${Else}
        ReadRegStr $R0 HKCU "Environment" "Path"
    ${EndIf}
    StrLen $R1 $R0
    StrLen $R2 $INSTDIR
    IntOp $R1 $R1 + $R2
    ; The ";" between and the string's end.
    IntOp $R1 $R1 + 2
    ${If} $R1 >= ${NSIS_MAX_STRLEN}
        MessageBox MB_ICONEXCLAMATION "$(PathTooLong)" /SD IDOK
        Return
    ${EndIf}
    ; Already there (a reinstall): nothing to add.
    ${StrStr} $R3 ";$R0;" ";$INSTDIR;"
    ${If} $R3 != ""
        Return
    ${EndIf}
    ${If} $R0 == ""
        StrCpy $R0 "$INSTDIR"
    ${Else}
        StrCpy $R0 "$R0;$INSTDIR"
    ${EndIf}
    ${If} $AllUsers == 1
        WriteRegExpandStr HKLM "SYSTEM\CurrentControlSet\Control\Session Manager\Environment" "Path" "$R0"
    ${Else}
        WriteRegExpandStr HKCU "Environment" "Path" "$R0"
    ${EndIf}
    !insertmacro WriteInstallKey "AddedToPath" DWORD 1
    SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
SectionEnd

Function .onInit
    StrCpy $AllUsers 0
    ${GetParameters} $R0
    ClearErrors
    ${GetOptions} $R0 "/ALLUSERS" $R1
    ${IfNot} ${Errors}
        UserInfo::GetAccountType
        Pop $R1
        ${If} $R1 != "Admin"
            MessageBox MB_ICONSTOP "$(NeedsAdmin)" /SD IDOK
            SetErrorLevel 740
            Quit
        ${EndIf}
        StrCpy $AllUsers 1
        SetShellVarContext all
        StrCpy $INSTDIR "$PROGRAMFILES64\Tinctavo"
    ${EndIf}
    ClearErrors
    ${GetOptions} $R0 "/ADDTOPATH" $R1
    ${IfNot} ${Errors}
        SectionSetFlags ${SectionPath} ${SF_SELECTED}
    ${EndIf}
    Call UpgradeInPlace
    Call CloseRunningCopy
FunctionEnd

; An earlier install is upgraded where it is: unless /D named a folder, the
; folder of the "Apps & features" entry replaces the default one, so that one
; entry and one copy remain.
Function UpgradeInPlace
    ${If} $AllUsers == 1
        ReadRegStr $R2 HKLM "${UNINSTALL_KEY}" "InstallLocation"
        StrCpy $R3 "$PROGRAMFILES64\Tinctavo"
    ${Else}
        ReadRegStr $R2 HKCU "${UNINSTALL_KEY}" "InstallLocation"
        StrCpy $R3 "$LOCALAPPDATA\Programs\Tinctavo"
    ${EndIf}
    ${If} $R2 != ""
    ${AndIf} $INSTDIR == $R3
        StrCpy $INSTDIR $R2
    ${EndIf}
FunctionEnd

; A running Tinctavo holds tinctavo.exe open: it is asked to close (its main
; window gets WM_CLOSE) once the user agrees; silent setups close it.
Function CloseRunningCopy
    FindWindow $R4 "" "Tinctavo"
    ${If} $R4 == 0
        Return
    ${EndIf}
    MessageBox MB_OKCANCEL|MB_ICONQUESTION "$(CloseRunning)" /SD IDOK IDOK close
    Quit
close:
    SendMessage $R4 ${WM_CLOSE} 0 0 /TIMEOUT=5000
    StrCpy $R5 0
    ${Do}
        Sleep 200
        FindWindow $R4 "" "Tinctavo"
        IntOp $R5 $R5 + 1
        ${If} $R4 == 0
        ${OrIf} $R5 >= 50
            ${ExitDo}
        ${EndIf}
    ${Loop}
    ${If} $R4 != 0
        MessageBox MB_ICONSTOP "$(StillRunning)" /SD IDOK
        Quit
    ${EndIf}
FunctionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
    !insertmacro MUI_DESCRIPTION_TEXT ${SectionProgram} "$(SectionProgramText)"
    !insertmacro MUI_DESCRIPTION_TEXT ${SectionPath} "$(SectionPathText)"
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Function un.onInit
    StrCpy $AllUsers 0
    ${GetParameters} $R0
    ClearErrors
    ${GetOptions} $R0 "/ALLUSERS" $R1
    ${IfNot} ${Errors}
        StrCpy $AllUsers 1
        SetShellVarContext all
    ${EndIf}
FunctionEnd

; Removes "$INSTDIR" from a PATH in $R0 where the installer put it.
Function un.RemoveFromPath
    StrCpy $R0 ";$R0;"
    ${UnStrRep} $R0 $R0 ";$INSTDIR;" ";"
    ; Without the ";" added on either side.
    StrCpy $R0 $R0 "" 1
    StrCpy $R0 $R0 -1
FunctionEnd

Section "Uninstall"
    ${If} $AllUsers == 1
        ReadRegDWORD $R1 HKLM "${UNINSTALL_KEY}" "AddedToPath"
    ${Else}
        ReadRegDWORD $R1 HKCU "${UNINSTALL_KEY}" "AddedToPath"
    ${EndIf}
    ${If} $R1 == 1
        ${If} $AllUsers == 1
            ReadRegStr $R0 HKLM "SYSTEM\CurrentControlSet\Control\Session Manager\Environment" "Path"
            Call un.RemoveFromPath
            WriteRegExpandStr HKLM "SYSTEM\CurrentControlSet\Control\Session Manager\Environment" "Path" "$R0"
        ${Else}
            ReadRegStr $R0 HKCU "Environment" "Path"
            Call un.RemoveFromPath
            ${If} $R0 == ""
                DeleteRegValue HKCU "Environment" "Path"
            ${Else}
                WriteRegExpandStr HKCU "Environment" "Path" "$R0"
            ${EndIf}
        ${EndIf}
        SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
    ${EndIf}

    Delete "$SMPROGRAMS\Tinctavo.lnk"
    ; Only the files the installer put there: the folder may have been chosen
    ; by hand and hold other things.
    !include "${UNFILES}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"

    ${If} $AllUsers == 1
        DeleteRegKey HKLM "${UNINSTALL_KEY}"
    ${Else}
        DeleteRegKey HKCU "${UNINSTALL_KEY}"
    ${EndIf}
SectionEnd
