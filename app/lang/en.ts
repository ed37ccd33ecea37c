<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>MacroDialog</name>
    <message>
        <source>Load Macro File</source>
        <translation>Load Macro File</translation>
    </message>
    <message>
        <source>Macro File(*.MSMACRO)</source>
        <translation>Macro Files (*.MSMACRO)</translation>
    </message>
    <message>
        <source>Save Macro File</source>
        <translation>Save Macro File</translation>
    </message>
</context>
<context>
    <name>MivoBtnWindow</name>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
</context>
<context>
    <name>MivoDPIWindow</name>
    <message>
        <source>DPI</source>
        <translation>DPI</translation>
    </message>
</context>
<context>
    <name>MivoGunsetDialog</name>
    <message>
        <source>GUN SET</source>
        <translation>GUN SET</translation>
    </message>
    <message>
        <source>GUNFILE NAME</source>
        <translation>GUN FILE NAME</translation>
    </message>
    <message>
        <source>BULLETS</source>
        <translation>BULLETS</translation>
    </message>
    <message>
        <source>DELAY(MS)</source>
        <translation>DELAY (MS)</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>YES</translation>
    </message>
    <message>
        <source>No</source>
        <translation>NO</translation>
    </message>
</context>
<context>
    <name>MivoMacroSelect</name>
    <message>
        <source>Yes</source>
        <translation>YES</translation>
    </message>
    <message>
        <source>No</source>
        <translation>NO</translation>
    </message>
</context>
<context>
    <name>MivoMessageBox</name>
    <message>
        <source>Yes</source>
        <translation>YES</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>No</source>
        <translation>NO</translation>
    </message>
</context>
<context>
    <name>MivoPathLabel</name>
    <message numerus="yes">
        <source>... and %n more</source>
        <translation>
            <numerusform>... and %n more</numerusform>
            <numerusform>... and %n more</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MivoPointSpeed</name>
    <message>
        <source>POINTER SPEED</source>
        <translation>POINTER SPEED</translation>
    </message>
    <message>
        <source>SCROLL SPEED</source>
        <translation>SCROLL SPEED</translation>
    </message>
    <message>
        <source>Not available on this desktop</source>
        <translation>Not available on this desktop</translation>
    </message>
</context>
<context>
    <name>MivoReportRate</name>
    <message>
        <source>125 HZ</source>
        <translation>125 HZ</translation>
    </message>
    <message>
        <source>250 HZ</source>
        <translation>250 HZ</translation>
    </message>
    <message>
        <source>500 HZ</source>
        <translation>500 HZ</translation>
    </message>
    <message>
        <source>1000 HZ</source>
        <translation>1000 HZ</translation>
    </message>
    <message>
        <source>REPORT RATE</source>
        <translation>REPORT RATE</translation>
    </message>
    <message>
        <source>Lift off Distance</source>
        <translation>LIFT-OFF DISTANCE</translation>
    </message>
    <message>
        <source>1 mm</source>
        <translation>1 mm</translation>
    </message>
    <message>
        <source>2 mm</source>
        <translation>2 mm</translation>
    </message>
</context>
<context>
    <name>MivoSingleDPI</name>
    <message>
        <source>Link XY</source>
        <translation>LINK XY</translation>
    </message>
    <message>
        <source>DPI : %1</source>
        <translation>DPI : %1</translation>
    </message>
</context>
<context>
    <name>MousecfgWidget</name>
    <message>
        <source>MOUSE OFF</source>
        <translation>MOUSE OFF</translation>
    </message>
    <message>
        <source>&amp;Load Config</source>
        <translation>&amp;Load Config</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>125 HZ</source>
        <translation>125 HZ</translation>
    </message>
    <message>
        <source>250 HZ</source>
        <translation>250 HZ</translation>
    </message>
    <message>
        <source>500 HZ</source>
        <translation>500 HZ</translation>
    </message>
    <message>
        <source>1000 HZ</source>
        <translation>1000 HZ</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>PROFILE</translation>
    </message>
    <message>
        <source>DPI</source>
        <translation>DPI</translation>
    </message>
    <message>
        <source>Load Config File</source>
        <translation>Load Config File</translation>
    </message>
    <message>
        <source>Config File(*.conf)</source>
        <translation>Config Files (*.conf)</translation>
    </message>
    <message>
        <source>Save Config File</source>
        <translation>Save Config File</translation>
    </message>
    <message>
        <source>Save Profile File</source>
        <translation>Save Profile File</translation>
    </message>
    <message>
        <source>Profile File(*.prof)</source>
        <translation>Profile Files (*.prof)</translation>
    </message>
    <message>
        <source>Load Profile File</source>
        <translation>Load Profile File</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Version</source>
        <translation>VERSION</translation>
    </message>
    <message>
        <source>Press Enter To Apply</source>
        <translation>PRESS ENTER TO APPLY</translation>
    </message>
    <message>
        <source>NAME</source>
        <translation>NAME</translation>
    </message>
    <message>
        <source>RESET</source>
        <translation>RESET</translation>
    </message>
    <message>
        <source>ADD</source>
        <translation>ADD</translation>
    </message>
    <message>
        <source>DELETE</source>
        <translation>DELETE</translation>
    </message>
    <message>
        <source>COPY</source>
        <translation>COPY</translation>
    </message>
    <message>
        <source>Reset All</source>
        <translation>RESET ALL</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>CANCEL</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>APPLY</translation>
    </message>
    <message>
        <source>LOAD1</source>
        <translation>LOAD</translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation>SAVE</translation>
    </message>
    <message>
        <source>LIGHTING</source>
        <translation>LIGHTING</translation>
    </message>
    <message>
        <source>CUSTOMIZE</source>
        <translation>CUSTOMIZE</translation>
    </message>
    <message>
        <source>DPI</source>
        <translation>DPI</translation>
    </message>
    <message>
        <source>MACRO</source>
        <translation>MACRO</translation>
    </message>
    <message>
        <source>Firmware Update</source>
        <translation>FIRMWARE UPDATE</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>FRONT</translation>
    </message>
    <message>
        <source>Side</source>
        <translation>SIDE</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>PROFILE</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>MODE</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>WARNING</translation>
    </message>
    <message>
        <source>AT LEAST ONE CLICK FUNCTION TO BE RETAINED.</source>
        <translation>AT LEAST ONE BUTTON MUST KEEP THE LEFT CLICK.</translation>
    </message>
    <message>
        <source>Dongle Disconnect!</source>
        <translation>DONGLE DISCONNECTED!</translation>
    </message>
    <message>
        <source>The settings file %1 could not be read safely and has been replaced by the default settings. The old file was moved to %2; your profile and macro files are unchanged.</source>
        <translation>The settings file %1 could not be read safely and has been replaced by the default settings. The old file was moved to %2; your profile and macro files are unchanged.</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Basic</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Advance</source>
        <translation>Advanced</translation>
    </message>
    <message>
        <source>Media</source>
        <translation>Media</translation>
    </message>
    <message>
        <source>Profile Menu</source>
        <translation>Profiles</translation>
    </message>
    <message>
        <source>Polling Rate</source>
        <translation>Polling Rate</translation>
    </message>
    <message>
        <source>MACRO SELECT</source>
        <translation>SELECT MACRO</translation>
    </message>
    <message>
        <source>Combo Key</source>
        <translation>KEY COMBINATION</translation>
    </message>
    <message>
        <source>FireKey Setting</source>
        <translation>FIRE KEY SETTINGS</translation>
    </message>
    <message>
        <source>Times:</source>
        <translation>TIMES:</translation>
    </message>
    <message>
        <source>Delay:</source>
        <translation>DELAY(ms):</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>Middle</translation>
    </message>
    <message>
        <source>Keyboard Key</source>
        <translation>Keyboard Key</translation>
    </message>
    <message>
        <source>LOOPS TIME(1-255)</source>
        <translation>REPEAT COUNT (1-255)</translation>
    </message>
    <message>
        <source>REPEAT RUN WHEN KEY DOWN</source>
        <translation>REPEAT WHILE HELD DOWN</translation>
    </message>
    <message>
        <source>REPEAT RUN UNTILL THE KEY DOWN</source>
        <translation>REPEAT UNTIL PRESSED AGAIN</translation>
    </message>
    <message>
        <source>Single Key</source>
        <translation>SINGLE KEY</translation>
    </message>
    <message>
        <source>Sniper Setting</source>
        <translation>SNIPER SETTINGS</translation>
    </message>
    <message>
        <source>APPLY</source>
        <translation>APPLY</translation>
    </message>
    <message>
        <source>COLOR</source>
        <translation>COLOR</translation>
    </message>
    <message>
        <source> MINUTE</source>
        <translation> MIN</translation>
    </message>
    <message>
        <source>EFFECT</source>
        <translation>EFFECT</translation>
    </message>
    <message>
        <source>BRIGHTNESS</source>
        <translation>BRIGHTNESS</translation>
    </message>
    <message>
        <source>SPEED</source>
        <translation>SPEED</translation>
    </message>
    <message>
        <source>SLEEP TIME</source>
        <translation>SLEEP TIME</translation>
    </message>
    <message>
        <source>MOVE TO LIGHT OFF</source>
        <translation>LIGHTS OFF WHILE MOVING</translation>
    </message>
    <message>
        <source>ONE OR MORE KEYS HAS NOT BEEN RELEASED.</source>
        <translation>ONE OR MORE KEYS HAVE NOT BEEN RELEASED.</translation>
    </message>
    <message>
        <source>START</source>
        <translation>START</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>STOP</translation>
    </message>
    <message>
        <source>NEW</source>
        <translation>NEW</translation>
    </message>
    <message>
        <source>RECORD DELAYS BETWEEN ACTION</source>
        <translation>RECORD DELAYS BETWEEN ACTIONS</translation>
    </message>
    <message>
        <source>INSERT DEFAULT DELAY</source>
        <translation>INSERT DEFAULT DELAY</translation>
    </message>
    <message>
        <source>REPEAT RUN UNTIL THE KEY DOWN</source>
        <translation>REPEAT UNTIL PRESSED AGAIN</translation>
    </message>
    <message>
        <source>MOVE UP</source>
        <translation>MOVE UP</translation>
    </message>
    <message>
        <source>MOVE DOWN</source>
        <translation>MOVE DOWN</translation>
    </message>
    <message>
        <source>TOP</source>
        <translation>TOP</translation>
    </message>
    <message>
        <source>BOTTOM</source>
        <translation>BOTTOM</translation>
    </message>
    <message>
        <source>CLEAR</source>
        <translation>CLEAR</translation>
    </message>
    <message>
        <source>EDIT</source>
        <translation>EDIT</translation>
    </message>
    <message>
        <source>MOUSE ACTION</source>
        <translation>MOUSE ACTION</translation>
    </message>
    <message>
        <source>MACRO NAME</source>
        <translation>MACRO NAME</translation>
    </message>
    <message>
        <source>CHANGE NAME</source>
        <translation>CHANGE NAME</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>CANCEL</translation>
    </message>
    <message>
        <source>IMPORT</source>
        <translation>IMPORT</translation>
    </message>
    <message>
        <source>EXPORT</source>
        <translation>EXPORT</translation>
    </message>
    <message>
        <source>BATCH</source>
        <translation>BATCH</translation>
    </message>
    <message>
        <source>INSERT DELAY</source>
        <translation>INSERT DELAY</translation>
    </message>
    <message>
        <source>GUN SET</source>
        <translation>GUN SET</translation>
    </message>
    <message>
        <source>MOUSE COMMAND</source>
        <translation>MOUSE COMMAND</translation>
    </message>
    <message>
        <source>LEFT CLICK</source>
        <translation>LEFT CLICK</translation>
    </message>
    <message>
        <source>MIDDLE CLICK</source>
        <translation>MIDDLE CLICK</translation>
    </message>
    <message>
        <source>RIGHT CLICK</source>
        <translation>RIGHT CLICK</translation>
    </message>
    <message>
        <source>FORWARD</source>
        <translation>FORWARD</translation>
    </message>
    <message>
        <source>BACKWARD</source>
        <translation>BACKWARD</translation>
    </message>
    <message>
        <source>MOVE LEFT</source>
        <translation>MOVE LEFT</translation>
    </message>
    <message>
        <source>MOVE RIGHT</source>
        <translation>MOVE RIGHT</translation>
    </message>
    <message>
        <source>PRESS DOWN</source>
        <translation>PRESS DOWN</translation>
    </message>
    <message>
        <source>BOUNCE UP</source>
        <translation>RELEASE</translation>
    </message>
    <message>
        <source>KEY</source>
        <translation>KEY</translation>
    </message>
    <message>
        <source>DELAY</source>
        <translation>DELAY</translation>
    </message>
    <message>
        <source>MOVEMENT</source>
        <translation>MOVEMENT</translation>
    </message>
    <message>
        <source>DISTANCE</source>
        <translation>DISTANCE</translation>
    </message>
    <message>
        <source>ACTION</source>
        <translation>ACTION</translation>
    </message>
    <message>
        <source>DELAY(ms)</source>
        <translation>DELAY (ms)</translation>
    </message>
    <message>
        <source>WARNING</source>
        <translation>WARNING</translation>
    </message>
    <message>
        <source>TOO MANY MACROS TO BE CREATE!</source>
        <translation>NO MORE MACROS CAN BE CREATED!</translation>
    </message>
    <message>
        <source>This name cannot be used for a macro.</source>
        <translation>This name cannot be used for a macro.</translation>
    </message>
    <message>
        <source>Please input file name.</source>
        <translation>Please enter a file name.</translation>
    </message>
    <message>
        <source>The file %1 could not be deleted.</source>
        <translation>The file %1 could not be deleted.</translation>
    </message>
    <message>
        <source>The file %1 is not a macro file.</source>
        <translation>The file %1 is not a macro file.</translation>
    </message>
    <message>
        <source>Macro Exist!</source>
        <translation>MACRO ALREADY EXISTS!</translation>
    </message>
    <message>
        <source>Press</source>
        <translation>PRESS</translation>
    </message>
    <message>
        <source>Release</source>
        <translation>RELEASE</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>SINGLE KEY</source>
        <translation>SINGLE KEY</translation>
    </message>
    <message>
        <source>COMBO KEY</source>
        <translation>KEY COMBINATION</translation>
    </message>
    <message>
        <source>FIRE KEY</source>
        <translation>FIRE KEY</translation>
    </message>
    <message>
        <source>Button Off</source>
        <translation>Button Off</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>New</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Switch Window</source>
        <translation>Switch Window</translation>
    </message>
    <message>
        <source>Close Window</source>
        <translation>Close Window</translation>
    </message>
    <message>
        <source>My Computer</source>
        <translation>My Computer</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>Show Desktop</source>
        <translation>Show Desktop</translation>
    </message>
    <message>
        <source>Lock PC</source>
        <translation>Lock PC</translation>
    </message>
    <message>
        <source>Browser Home</source>
        <translation>Browser Home</translation>
    </message>
    <message>
        <source>Browser Backward</source>
        <translation>Browser Back</translation>
    </message>
    <message>
        <source>Browser Forward</source>
        <translation>Browser Forward</translation>
    </message>
    <message>
        <source>Browser Stop</source>
        <translation>Browser Stop</translation>
    </message>
    <message>
        <source>Browser Refresh</source>
        <translation>Browser Refresh</translation>
    </message>
    <message>
        <source>Browser Search</source>
        <translation>Browser Search</translation>
    </message>
    <message>
        <source>Browser Favorite</source>
        <translation>Browser Favorites</translation>
    </message>
    <message>
        <source>Mail</source>
        <translation>Mail</translation>
    </message>
    <message>
        <source>Play/Pause</source>
        <translation>Play/Pause</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Previous Track</source>
        <translation>Previous Track</translation>
    </message>
    <message>
        <source>Next Track</source>
        <translation>Next Track</translation>
    </message>
    <message>
        <source>Volume Up</source>
        <translation>Volume Up</translation>
    </message>
    <message>
        <source>Volume Down</source>
        <translation>Volume Down</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>Media Player</source>
        <translation>Media Player</translation>
    </message>
    <message>
        <source>DPI Switch</source>
        <translation>DPI Switch</translation>
    </message>
    <message>
        <source>DPI +</source>
        <translation>DPI +</translation>
    </message>
    <message>
        <source>DPI -</source>
        <translation>DPI -</translation>
    </message>
    <message>
        <source>Rate +</source>
        <translation>Rate +</translation>
    </message>
    <message>
        <source>Rate -</source>
        <translation>Rate -</translation>
    </message>
    <message>
        <source>Scroll Up</source>
        <translation>Scroll Up</translation>
    </message>
    <message>
        <source>Scroll Down</source>
        <translation>Scroll Down</translation>
    </message>
    <message>
        <source>Led Switch</source>
        <translation>LED On/Off</translation>
    </message>
    <message>
        <source>SNIPER</source>
        <translation>SNIPER</translation>
    </message>
    <message>
        <source>Profile +</source>
        <translation>Profile +</translation>
    </message>
    <message>
        <source>Profile -</source>
        <translation>Profile -</translation>
    </message>
    <message>
        <source>Profile Switch</source>
        <translation>Profile Switch</translation>
    </message>
    <message>
        <source>Boss Key</source>
        <translation>Boss Key</translation>
    </message>
    <message>
        <source>Rate Switch</source>
        <translation>Rate Switch</translation>
    </message>
    <message>
        <source>Macro Manager</source>
        <translation>Macro</translation>
    </message>
    <message>
        <source>LED SWITCH</source>
        <translation>LED ON/OFF</translation>
    </message>
    <message>
        <source>The file is not match current mouse!</source>
        <translation>This file does not belong to the current mouse!</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>OFF</translation>
    </message>
    <message>
        <source>FULL LIGHTED</source>
        <translation>ALWAYS ON</translation>
    </message>
    <message>
        <source>BREATHING</source>
        <translation>BREATHING</translation>
    </message>
    <message>
        <source>7 COLOR BREATHING</source>
        <translation>7-COLOR BREATHING</translation>
    </message>
    <message>
        <source>RAINBOW</source>
        <translation>RAINBOW</translation>
    </message>
    <message>
        <source>FLASH</source>
        <translation>FLASH</translation>
    </message>
    <message>
        <source>Horizontal WAVE</source>
        <translation>HORIZONTAL WAVE</translation>
    </message>
    <message>
        <source>Horizontal GO WITHOUT TRACE</source>
        <translation>HORIZONTAL RUNNING LIGHT</translation>
    </message>
    <message>
        <source>Raindrop</source>
        <translation>RAINDROP</translation>
    </message>
    <message>
        <source>WAVE</source>
        <translation>WAVE</translation>
    </message>
    <message>
        <source>GO WITHOUT TRACE</source>
        <translation>RUNNING LIGHT</translation>
    </message>
    <message>
        <source>REACTIVE</source>
        <translation>REACTIVE</translation>
    </message>
    <message>
        <source>yo-yo</source>
        <translation>YO-YO</translation>
    </message>
    <message>
        <source>Marbles</source>
        <translation>MARBLES</translation>
    </message>
    <message>
        <source>SAVE</source>
        <comment>macro editor</comment>
        <translation>SAVE</translation>
    </message>
    <message>
        <source>Left</source>
        <comment>fire key</comment>
        <translation>Left</translation>
    </message>
    <message>
        <source>Right</source>
        <comment>fire key</comment>
        <translation>Right</translation>
    </message>
    <message>
        <source>Middle</source>
        <comment>fire key</comment>
        <translation>Middle</translation>
    </message>
    <message>
        <source>To update the firmware, please connect to the computer with a cable.</source>
        <translation>To update the firmware, connect the mouse to the computer with its cable.</translation>
    </message>
    <message>
        <source>Do you want to upgrade the firmware?</source>
        <translation>Do you want to update the firmware?</translation>
    </message>
    <message>
        <source>The firmware updater is not installed.</source>
        <translation>The firmware updater is not installed.</translation>
    </message>
    <message>
        <source>The firmware updater could not be started.</source>
        <translation>The firmware updater could not be started.</translation>
    </message>
    <message>
        <source>The program is already running.</source>
        <translation>The program is already running.</translation>
    </message>
    <message>
        <source>Mouse is sleeping or not connected.</source>
        <translation>The mouse is asleep or not connected.</translation>
    </message>
    <message>
        <source>Send data failed, please try again.</source>
        <translation>Sending the data failed. Please try again.</translation>
    </message>
    <message>
        <source>Are you sure you want reset this profile?</source>
        <translation>Are you sure you want to reset this profile?</translation>
    </message>
    <message>
        <source>Are you sure you want reset all profiles?</source>
        <translation>Are you sure you want to reset all profiles?</translation>
    </message>
    <message>
        <source>Invalid profile name!</source>
        <translation>Invalid profile name!</translation>
    </message>
    <message>
        <source>The profile list is full!</source>
        <translation>The profile list is full!</translation>
    </message>
    <message>
        <source>Profile Exist!</source>
        <translation>This profile already exists!</translation>
    </message>
    <message>
        <source>Profile is Already Used!</source>
        <translation>This profile is already in use!</translation>
    </message>
    <message>
        <source>AT LEAST ONE PROFILE TO BE RETAINED.</source>
        <translation>AT LEAST ONE PROFILE MUST BE KEPT.</translation>
    </message>
    <message>
        <source>The default Profile cannot be deleted or renamed.</source>
        <translation>The default profile cannot be deleted or renamed.</translation>
    </message>
    <message>
        <source>Are you sure you want delete this profile?</source>
        <translation>Are you sure you want to delete this profile?</translation>
    </message>
    <message>
        <source>The mouse is connected, but this user may not open it. Install the rule %1 once with the commands below, then plug the receiver or the cable in again.</source>
        <translation>The mouse is connected, but this user may not open it. Install the rule %1 once with the commands below, then plug the receiver or the cable in again.</translation>
    </message>
    <message>
        <source>This macro has more than 63 events. Only the first 63 go to the mouse.</source>
        <translation>This macro has more than 63 events. Only the first 63 go to the mouse.</translation>
    </message>
    <message>
        <source>The profile file %1 could not be used and was moved to %2. The profile has been saved again in its place.</source>
        <translation>The profile file %1 could not be used and was moved to %2. The profile has been saved again in its place.</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) could not be written:</source>
        <translation>
            <numerusform>This file could not be written:</numerusform>
            <numerusform>These %n files could not be written:</numerusform>
        </translation>
    </message>
    <message>
        <source>This macro is assigned to a button. Delete it? Every button that uses it gets its default function.</source>
        <translation>This macro is assigned to a button. Delete it? Every button that uses it gets its default function.</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) already exist and were not replaced:</source>
        <translation>
            <numerusform>This file already exists and was not replaced:</numerusform>
            <numerusform>These %n files already exist and were not replaced:</numerusform>
        </translation>
    </message>
    <message>
        <source>The profile file %1 could not be used. The profile %2 shows the default settings.</source>
        <translation>The profile file %1 could not be used. The profile %2 shows the default settings.</translation>
    </message>
    <message>
        <source>The profile file %1 could not be used and was moved to %2. The profile %3 now has the default settings. The DPI stages and button functions, which all profiles share, are the defaults too.</source>
        <translation>The profile file %1 could not be used and was moved to %2. The profile %3 now has the default settings. The DPI stages and button functions, which all profiles share, are the defaults too.</translation>
    </message>
    <message>
        <source>The profile file %1 could not be used and was moved to %2. The profile %3 now has the default settings.</source>
        <translation>The profile file %1 could not be used and was moved to %2. The profile %3 now has the default settings.</translation>
    </message>
    <message>
        <source>Saving into the file %1 would have made it larger than the program can read, so the file as it was has been moved to %2. The program&apos;s settings were saved in its place, without the other entries the file held.</source>
        <translation>Saving into the file %1 would have made it larger than the program can read, so the file as it was has been moved to %2. The program&apos;s settings were saved in its place, without the other entries the file held.</translation>
    </message>
    <message>
        <source>The macro file %1 could not be read and was moved to %2. The macro as the editor shows it has been saved in its place.</source>
        <translation>The macro file %1 could not be read and was moved to %2. The macro as the editor shows it has been saved in its place.</translation>
    </message>
    <message>
        <source>The file %1 that holds the list of profiles could not be read and was moved to %2. The list of profiles as the window shows it has been saved in its place.</source>
        <translation>The file %1 that holds the list of profiles could not be read and was moved to %2. The list of profiles as the window shows it has been saved in its place.</translation>
    </message>
    <message>
        <source>The file %1 could not be renamed.</source>
        <translation>The file %1 could not be renamed.</translation>
    </message>
    <message>
        <source>The settings file %1 could not be used and could not be replaced. The window shows the default settings; the file was left as it is.</source>
        <translation>The settings file %1 could not be used and could not be replaced. The window shows the default settings; the file was left as it is.</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) could not be written. The macro was kept because a button there still uses it:</source>
        <translation>
            <numerusform>This file could not be written. The macro was kept because a button there still uses it:</numerusform>
            <numerusform>These %n files could not be written. The macro was kept because a button there still uses it:</numerusform>
        </translation>
    </message>
</context>
</TS>
