; The register's installer for 64-bit Windows, itself a 64-bit program: the programs and what they
; need into Program Files\Blistana, the Start menu entries "Auto Blistana" and
; "Blistana - izvestaj" (the owner's report), and an uninstaller. /S installs
; and uninstalls without a question.
; makensis -DVERSION=... -DINSTALLED=<install tree> -DFILES=<files.nsh> -DICON=... -DOUTFILE=...
; FILES lists the install tree's files and folders (FILE and FOLDER lines), so
; that the uninstaller removes those and nothing else: the data file
; c:\blistana.txt is the counter's, and it stays whatever happens.

Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!define KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Blistana"

Name "Auto Blistana"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$PROGRAMFILES64\Blistana"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Function .onInit
    SetRegView 64
FunctionEnd

Function un.onInit
    SetRegView 64
FunctionEnd

Section
    SetOutPath "$INSTDIR"
    File /r "${INSTALLED}\*.*"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    SetShellVarContext all
    CreateShortcut "$SMPROGRAMS\Auto Blistana.lnk" "$INSTDIR\blistana.exe" "" "$INSTDIR\blistana.exe" 0
    CreateShortcut "$SMPROGRAMS\Blistana - izvestaj.lnk" "$INSTDIR\blistana-izvestaj.exe" "" "$INSTDIR\blistana-izvestaj.exe" 0
    WriteRegStr HKLM "${KEY}" "DisplayName" "Auto Blistana"
    WriteRegStr HKLM "${KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${KEY}" "Publisher" "Blistana"
    WriteRegStr HKLM "${KEY}" "DisplayIcon" "$INSTDIR\blistana.exe"
    WriteRegStr HKLM "${KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${KEY}" "NoRepair" 1
SectionEnd

; Each file by name, never a folder whole: Program Files\Blistana may have
; been chosen as c:\ itself.
!macro FILE name
    Delete "$INSTDIR\${name}"
!macroend
!macro FOLDER name
    RMDir "$INSTDIR\${name}"
!macroend

Section "Uninstall"
    SetShellVarContext all
    Delete "$SMPROGRAMS\Auto Blistana.lnk"
    Delete "$SMPROGRAMS\Blistana - izvestaj.lnk"
    !include "${FILES}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${KEY}"
SectionEnd
