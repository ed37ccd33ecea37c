<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>MacroDialog</name>
    <message>
        <source>Load Macro File</source>
        <translation>マクロファイルを開く</translation>
    </message>
    <message>
        <source>Macro File(*.MSMACRO)</source>
        <translation>マクロファイル (*.MSMACRO)</translation>
    </message>
    <message>
        <source>Save Macro File</source>
        <translation>マクロファイルを保存</translation>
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
        <translation>銃器設定</translation>
    </message>
    <message>
        <source>GUNFILE NAME</source>
        <translation>ファイル名</translation>
    </message>
    <message>
        <source>BULLETS</source>
        <translation>弾数</translation>
    </message>
    <message>
        <source>DELAY(MS)</source>
        <translation>遅延(ms)</translation>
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
        <translation>はい</translation>
    </message>
    <message>
        <source>No</source>
        <translation>いいえ</translation>
    </message>
</context>
<context>
    <name>MivoMacroSelect</name>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>No</source>
        <translation>いいえ</translation>
    </message>
</context>
<context>
    <name>MivoMessageBox</name>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>No</source>
        <translation>いいえ</translation>
    </message>
</context>
<context>
    <name>MivoPathLabel</name>
    <message numerus="yes">
        <source>... and %n more</source>
        <translation>
            <numerusform>... ほか %n 個のファイル</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MivoPointSpeed</name>
    <message>
        <source>POINTER SPEED</source>
        <translation>ポインター速度</translation>
    </message>
    <message>
        <source>SCROLL SPEED</source>
        <translation>スクロール速度</translation>
    </message>
    <message>
        <source>Not available on this desktop</source>
        <translation>このデスクトップでは使用できません</translation>
    </message>
</context>
<context>
    <name>MivoReportRate</name>
    <message>
        <source>125 HZ</source>
        <translation>125 Hz</translation>
    </message>
    <message>
        <source>250 HZ</source>
        <translation>250 Hz</translation>
    </message>
    <message>
        <source>500 HZ</source>
        <translation>500 Hz</translation>
    </message>
    <message>
        <source>1000 HZ</source>
        <translation>1000 Hz</translation>
    </message>
    <message>
        <source>REPORT RATE</source>
        <translation>レポートレート</translation>
    </message>
    <message>
        <source>Lift off Distance</source>
        <translation>リフトオフ距離</translation>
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
        <translation>XY 連動</translation>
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
        <translation>マウスオフ</translation>
    </message>
    <message>
        <source>&amp;Load Config</source>
        <translation>設定を開く(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>終了(&amp;Q)</translation>
    </message>
    <message>
        <source>125 HZ</source>
        <translation>125 Hz</translation>
    </message>
    <message>
        <source>250 HZ</source>
        <translation>250 Hz</translation>
    </message>
    <message>
        <source>500 HZ</source>
        <translation>500 Hz</translation>
    </message>
    <message>
        <source>1000 HZ</source>
        <translation>1000 Hz</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>プロファイル</translation>
    </message>
    <message>
        <source>DPI</source>
        <translation>DPI</translation>
    </message>
    <message>
        <source>Load Config File</source>
        <translation>設定ファイルを開く</translation>
    </message>
    <message>
        <source>Config File(*.conf)</source>
        <translation>設定ファイル (*.conf)</translation>
    </message>
    <message>
        <source>Save Config File</source>
        <translation>設定ファイルを保存</translation>
    </message>
    <message>
        <source>Save Profile File</source>
        <translation>プロファイルファイルを保存</translation>
    </message>
    <message>
        <source>Profile File(*.prof)</source>
        <translation>プロファイルファイル (*.prof)</translation>
    </message>
    <message>
        <source>Load Profile File</source>
        <translation>プロファイルファイルを開く</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>AT LEAST ONE CLICK FUNCTION TO BE RETAINED.</source>
        <translation>少なくとも 1 つのボタンに左クリックを残す必要があります。</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>バージョン</translation>
    </message>
    <message>
        <source>Press Enter To Apply</source>
        <translation>Enter キーで確定</translation>
    </message>
    <message>
        <source>NAME</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>RESET</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>ADD</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>DELETE</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>COPY</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Reset All</source>
        <translation>すべてリセット</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>適用</translation>
    </message>
    <message>
        <source>LOAD1</source>
        <translation>読み込み</translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>LIGHTING</source>
        <translation>ライティング</translation>
    </message>
    <message>
        <source>CUSTOMIZE</source>
        <translation>ボタン割り当て</translation>
    </message>
    <message>
        <source>DPI</source>
        <translation>DPI</translation>
    </message>
    <message>
        <source>MACRO</source>
        <translation>マクロ</translation>
    </message>
    <message>
        <source>Firmware Update</source>
        <translation>ファームウェア更新</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>正面</translation>
    </message>
    <message>
        <source>Side</source>
        <translation>側面</translation>
    </message>
    <message>
        <source>Dongle Disconnect!</source>
        <translation>レシーバーが接続されていません！</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>プロファイル</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>モード</translation>
    </message>
    <message>
        <source>The settings file %1 could not be read safely and has been replaced by the default settings. The old file was moved to %2; your profile and macro files are unchanged.</source>
        <translation>設定ファイル %1 を安全に読み込めなかったため、既定の設定に置き換えました。元のファイルは %2 に移動しました。プロファイルとマクロのファイルは変更されていません。</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>基本</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>システム</translation>
    </message>
    <message>
        <source>Advance</source>
        <translation>詳細</translation>
    </message>
    <message>
        <source>Media</source>
        <translation>メディア</translation>
    </message>
    <message>
        <source>Profile Menu</source>
        <translation>プロファイル</translation>
    </message>
    <message>
        <source>Polling Rate</source>
        <translation>レポートレート</translation>
    </message>
    <message>
        <source>MACRO SELECT</source>
        <translation>マクロの選択</translation>
    </message>
    <message>
        <source>Combo Key</source>
        <translation>キーの組み合わせ</translation>
    </message>
    <message>
        <source>FireKey Setting</source>
        <translation>連射設定</translation>
    </message>
    <message>
        <source>Times:</source>
        <translation>回数：</translation>
    </message>
    <message>
        <source>Delay:</source>
        <translation>間隔(ms)：</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左クリック</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右クリック</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>中クリック</translation>
    </message>
    <message>
        <source>Keyboard Key</source>
        <translation>キーボード</translation>
    </message>
    <message>
        <source>LOOPS TIME(1-255)</source>
        <translation>繰り返し回数(1-255)</translation>
    </message>
    <message>
        <source>REPEAT RUN WHEN KEY DOWN</source>
        <translation>押している間繰り返す</translation>
    </message>
    <message>
        <source>REPEAT RUN UNTILL THE KEY DOWN</source>
        <translation>もう一度押すまで繰り返す</translation>
    </message>
    <message>
        <source>Single Key</source>
        <translation>シングルキー</translation>
    </message>
    <message>
        <source>Sniper Setting</source>
        <translation>スナイパー設定</translation>
    </message>
    <message>
        <source>APPLY</source>
        <translation>適用</translation>
    </message>
    <message>
        <source>COLOR</source>
        <translation>カラー</translation>
    </message>
    <message>
        <source> MINUTE</source>
        <translation> 分</translation>
    </message>
    <message>
        <source>EFFECT</source>
        <translation>エフェクト</translation>
    </message>
    <message>
        <source>BRIGHTNESS</source>
        <translation>明るさ</translation>
    </message>
    <message>
        <source>SPEED</source>
        <translation>速度</translation>
    </message>
    <message>
        <source>SLEEP TIME</source>
        <translation>スリープまでの時間</translation>
    </message>
    <message>
        <source>MOVE TO LIGHT OFF</source>
        <translation>移動中は消灯</translation>
    </message>
    <message>
        <source>ONE OR MORE KEYS HAS NOT BEEN RELEASED.</source>
        <translation>離されていないキーがあります。</translation>
    </message>
    <message>
        <source>START</source>
        <translation>記録開始</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>記録停止</translation>
    </message>
    <message>
        <source>NEW</source>
        <translation>新規</translation>
    </message>
    <message>
        <source>RECORD DELAYS BETWEEN ACTION</source>
        <translation>操作間の遅延を記録</translation>
    </message>
    <message>
        <source>INSERT DEFAULT DELAY</source>
        <translation>既定の遅延を挿入</translation>
    </message>
    <message>
        <source>REPEAT RUN UNTIL THE KEY DOWN</source>
        <translation>もう一度押すまで繰り返す</translation>
    </message>
    <message>
        <source>MOVE UP</source>
        <translation>上へ移動</translation>
    </message>
    <message>
        <source>MOVE DOWN</source>
        <translation>下へ移動</translation>
    </message>
    <message>
        <source>TOP</source>
        <translation>先頭へ</translation>
    </message>
    <message>
        <source>BOTTOM</source>
        <translation>末尾へ</translation>
    </message>
    <message>
        <source>CLEAR</source>
        <translation>クリア</translation>
    </message>
    <message>
        <source>EDIT</source>
        <translation>編集</translation>
    </message>
    <message>
        <source>MOUSE ACTION</source>
        <translation>マウス操作</translation>
    </message>
    <message>
        <source>MACRO NAME</source>
        <translation>マクロ名</translation>
    </message>
    <message>
        <source>CHANGE NAME</source>
        <translation>名前の変更</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>IMPORT</source>
        <translation>読込</translation>
    </message>
    <message>
        <source>EXPORT</source>
        <translation>書出</translation>
    </message>
    <message>
        <source>BATCH</source>
        <translation>一括</translation>
    </message>
    <message>
        <source>INSERT DELAY</source>
        <translation>遅延を挿入</translation>
    </message>
    <message>
        <source>GUN SET</source>
        <translation>銃器設定</translation>
    </message>
    <message>
        <source>MOUSE COMMAND</source>
        <translation>マウスコマンド</translation>
    </message>
    <message>
        <source>LEFT CLICK</source>
        <translation>左クリック</translation>
    </message>
    <message>
        <source>MIDDLE CLICK</source>
        <translation>中クリック</translation>
    </message>
    <message>
        <source>RIGHT CLICK</source>
        <translation>右クリック</translation>
    </message>
    <message>
        <source>FORWARD</source>
        <translation>進む</translation>
    </message>
    <message>
        <source>BACKWARD</source>
        <translation>戻る</translation>
    </message>
    <message>
        <source>MOVE LEFT</source>
        <translation>左へ移動</translation>
    </message>
    <message>
        <source>MOVE RIGHT</source>
        <translation>右へ移動</translation>
    </message>
    <message>
        <source>PRESS DOWN</source>
        <translation>押す</translation>
    </message>
    <message>
        <source>BOUNCE UP</source>
        <translation>離す</translation>
    </message>
    <message>
        <source>KEY</source>
        <translation>キー</translation>
    </message>
    <message>
        <source>DELAY</source>
        <translation>遅延</translation>
    </message>
    <message>
        <source>MOVEMENT</source>
        <translation>移動方向</translation>
    </message>
    <message>
        <source>DISTANCE</source>
        <translation>距離</translation>
    </message>
    <message>
        <source>ACTION</source>
        <translation>動作</translation>
    </message>
    <message>
        <source>DELAY(ms)</source>
        <translation>遅延(ms)</translation>
    </message>
    <message>
        <source>WARNING</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>TOO MANY MACROS TO BE CREATE!</source>
        <translation>マクロの数が上限に達したため、これ以上作成できません！</translation>
    </message>
    <message>
        <source>This name cannot be used for a macro.</source>
        <translation>この名前はマクロに使用できません。</translation>
    </message>
    <message>
        <source>Please input file name.</source>
        <translation>ファイル名を入力してください。</translation>
    </message>
    <message>
        <source>The file %1 could not be deleted.</source>
        <translation>ファイル %1 を削除できませんでした。</translation>
    </message>
    <message>
        <source>The file %1 is not a macro file.</source>
        <translation>ファイル %1 はマクロファイルではありません。</translation>
    </message>
    <message>
        <source>Macro Exist!</source>
        <translation>このマクロは既に存在します！</translation>
    </message>
    <message>
        <source>Press</source>
        <translation>押す</translation>
    </message>
    <message>
        <source>Release</source>
        <translation>離す</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>進む</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>戻る</translation>
    </message>
    <message>
        <source>SINGLE KEY</source>
        <translation>シングルキー</translation>
    </message>
    <message>
        <source>COMBO KEY</source>
        <translation>キーの組み合わせ</translation>
    </message>
    <message>
        <source>FIRE KEY</source>
        <translation>連射キー</translation>
    </message>
    <message>
        <source>Button Off</source>
        <translation>ボタン無効</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>切り取り</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>貼り付け</translation>
    </message>
    <message>
        <source>All</source>
        <translation>すべて選択</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>検索</translation>
    </message>
    <message>
        <source>New</source>
        <translation>新規作成</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>印刷</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Switch Window</source>
        <translation>ウィンドウ切替</translation>
    </message>
    <message>
        <source>Close Window</source>
        <translation>ウィンドウを閉じる</translation>
    </message>
    <message>
        <source>My Computer</source>
        <translation>コンピューター</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>実行</translation>
    </message>
    <message>
        <source>Show Desktop</source>
        <translation>デスクトップを表示</translation>
    </message>
    <message>
        <source>Lock PC</source>
        <translation>PC をロック</translation>
    </message>
    <message>
        <source>Browser Home</source>
        <translation>ブラウザ: ホーム</translation>
    </message>
    <message>
        <source>Browser Backward</source>
        <translation>ブラウザ: 戻る</translation>
    </message>
    <message>
        <source>Browser Forward</source>
        <translation>ブラウザ: 進む</translation>
    </message>
    <message>
        <source>Browser Stop</source>
        <translation>ブラウザ: 中止</translation>
    </message>
    <message>
        <source>Browser Refresh</source>
        <translation>ブラウザ: 更新</translation>
    </message>
    <message>
        <source>Browser Search</source>
        <translation>ブラウザ: 検索</translation>
    </message>
    <message>
        <source>Browser Favorite</source>
        <translation>ブラウザ: お気に入り</translation>
    </message>
    <message>
        <source>Mail</source>
        <translation>メール</translation>
    </message>
    <message>
        <source>Play/Pause</source>
        <translation>再生/一時停止</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Previous Track</source>
        <translation>前のトラック</translation>
    </message>
    <message>
        <source>Next Track</source>
        <translation>次のトラック</translation>
    </message>
    <message>
        <source>Volume Up</source>
        <translation>音量を上げる</translation>
    </message>
    <message>
        <source>Volume Down</source>
        <translation>音量を下げる</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>ミュート</translation>
    </message>
    <message>
        <source>Media Player</source>
        <translation>メディアプレーヤー</translation>
    </message>
    <message>
        <source>DPI Switch</source>
        <translation>DPI 切替</translation>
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
        <translation>レポートレート +</translation>
    </message>
    <message>
        <source>Rate -</source>
        <translation>レポートレート -</translation>
    </message>
    <message>
        <source>Scroll Up</source>
        <translation>上にスクロール</translation>
    </message>
    <message>
        <source>Scroll Down</source>
        <translation>下にスクロール</translation>
    </message>
    <message>
        <source>Led Switch</source>
        <translation>ライトのオン/オフ</translation>
    </message>
    <message>
        <source>SNIPER</source>
        <translation>スナイパー</translation>
    </message>
    <message>
        <source>Profile +</source>
        <translation>プロファイル +</translation>
    </message>
    <message>
        <source>Profile -</source>
        <translation>プロファイル -</translation>
    </message>
    <message>
        <source>Profile Switch</source>
        <translation>プロファイル切替</translation>
    </message>
    <message>
        <source>Boss Key</source>
        <translation>ボスキー</translation>
    </message>
    <message>
        <source>Rate Switch</source>
        <translation>レポートレート切替</translation>
    </message>
    <message>
        <source>Macro Manager</source>
        <translation>マクロ</translation>
    </message>
    <message>
        <source>LED SWITCH</source>
        <translation>ライトのオン/オフ</translation>
    </message>
    <message>
        <source>The file is not match current mouse!</source>
        <translation>このファイルは現在のマウス用ではありません！</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>FULL LIGHTED</source>
        <translation>常時点灯</translation>
    </message>
    <message>
        <source>BREATHING</source>
        <translation>呼吸</translation>
    </message>
    <message>
        <source>7 COLOR BREATHING</source>
        <translation>7 色呼吸</translation>
    </message>
    <message>
        <source>RAINBOW</source>
        <translation>レインボー</translation>
    </message>
    <message>
        <source>FLASH</source>
        <translation>点滅</translation>
    </message>
    <message>
        <source>Horizontal WAVE</source>
        <translation>横方向ウェーブ</translation>
    </message>
    <message>
        <source>Horizontal GO WITHOUT TRACE</source>
        <translation>横方向の流れる光</translation>
    </message>
    <message>
        <source>Raindrop</source>
        <translation>雨粒</translation>
    </message>
    <message>
        <source>WAVE</source>
        <translation>ウェーブ</translation>
    </message>
    <message>
        <source>GO WITHOUT TRACE</source>
        <translation>流れる光</translation>
    </message>
    <message>
        <source>REACTIVE</source>
        <translation>リアクティブ</translation>
    </message>
    <message>
        <source>yo-yo</source>
        <translation>ヨーヨー</translation>
    </message>
    <message>
        <source>Marbles</source>
        <translation>ビー玉</translation>
    </message>
    <message>
        <source>SAVE</source>
        <comment>macro editor</comment>
        <translation>保存</translation>
    </message>
    <message>
        <source>Left</source>
        <comment>fire key</comment>
        <translation>左</translation>
    </message>
    <message>
        <source>Right</source>
        <comment>fire key</comment>
        <translation>右</translation>
    </message>
    <message>
        <source>Middle</source>
        <comment>fire key</comment>
        <translation>中</translation>
    </message>
    <message>
        <source>To update the firmware, please connect to the computer with a cable.</source>
        <translation>ファームウェアを更新するには、マウスをケーブルでコンピューターに接続してください。</translation>
    </message>
    <message>
        <source>Do you want to upgrade the firmware?</source>
        <translation>ファームウェアを更新しますか？</translation>
    </message>
    <message>
        <source>The firmware updater is not installed.</source>
        <translation>ファームウェア更新ツールがインストールされていません。</translation>
    </message>
    <message>
        <source>The firmware updater could not be started.</source>
        <translation>ファームウェア更新ツールを起動できませんでした。</translation>
    </message>
    <message>
        <source>The program is already running.</source>
        <translation>プログラムは既に実行中です。</translation>
    </message>
    <message>
        <source>Mouse is sleeping or not connected.</source>
        <translation>マウスがスリープ中か、接続されていません。</translation>
    </message>
    <message>
        <source>Send data failed, please try again.</source>
        <translation>データを送信できませんでした。もう一度お試しください。</translation>
    </message>
    <message>
        <source>Are you sure you want reset this profile?</source>
        <translation>このプロファイルをリセットしますか？</translation>
    </message>
    <message>
        <source>Are you sure you want reset all profiles?</source>
        <translation>すべてのプロファイルをリセットしますか？</translation>
    </message>
    <message>
        <source>Invalid profile name!</source>
        <translation>プロファイル名が無効です！</translation>
    </message>
    <message>
        <source>The profile list is full!</source>
        <translation>プロファイルの一覧がいっぱいです！</translation>
    </message>
    <message>
        <source>Profile Exist!</source>
        <translation>このプロファイルは既に存在します！</translation>
    </message>
    <message>
        <source>Profile is Already Used!</source>
        <translation>このプロファイルは既に使用されています！</translation>
    </message>
    <message>
        <source>AT LEAST ONE PROFILE TO BE RETAINED.</source>
        <translation>少なくとも 1 つのプロファイルを残す必要があります。</translation>
    </message>
    <message>
        <source>The default Profile cannot be deleted or renamed.</source>
        <translation>既定のプロファイルは削除も名前の変更もできません。</translation>
    </message>
    <message>
        <source>Are you sure you want delete this profile?</source>
        <translation>このプロファイルを削除しますか？</translation>
    </message>
    <message>
        <source>The mouse is connected, but this user may not open it. Install the rule %1 once with the commands below, then plug the receiver or the cable in again.</source>
        <translation>マウスは接続されていますが、このユーザーには開く権限がありません。下のコマンドでルール %1 を一度インストールしてから、レシーバーまたはケーブルを挿し直してください。</translation>
    </message>
    <message>
        <source>This macro has more than 63 events. Only the first 63 go to the mouse.</source>
        <translation>このマクロには 63 個を超えるイベントがあります。マウスに送られるのは最初の 63 個だけです。</translation>
    </message>
    <message>
        <source>The profile file %1 could not be used and was moved to %2. The profile has been saved again in its place.</source>
        <translation>プロファイルファイル %1 を使用できなかったため、%2 に移動しました。プロファイルは元の場所に保存し直しました。</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) could not be written:</source>
        <translation>
            <numerusform>%n 個のファイルに書き込めませんでした：</numerusform>
        </translation>
    </message>
    <message>
        <source>This macro is assigned to a button. Delete it? Every button that uses it gets its default function.</source>
        <translation>このマクロはボタンに割り当てられています。削除しますか？このマクロを使っているボタンはすべて既定の機能に戻ります。</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) already exist and were not replaced:</source>
        <translation>
            <numerusform>%n 個のファイルは既に存在するため、置き換えていません：</numerusform>
        </translation>
    </message>
    <message>
        <source>The profile file %1 could not be used. The profile %2 shows the default settings.</source>
        <translation>プロファイルファイル %1 を使用できませんでした。プロファイル %2 には既定の設定が表示されています。</translation>
    </message>
    <message>
        <source>The profile file %1 could not be used and was moved to %2. The profile %3 now has the default settings. The DPI stages and button functions, which all profiles share, are the defaults too.</source>
        <translation>プロファイルファイル %1 を使用できなかったため、%2 に移動しました。プロファイル %3 は既定の設定になりました。すべてのプロファイルで共通の DPI ステージとボタン機能も既定の設定になりました。</translation>
    </message>
    <message>
        <source>The profile file %1 could not be used and was moved to %2. The profile %3 now has the default settings.</source>
        <translation>プロファイルファイル %1 を使用できなかったため、%2 に移動しました。プロファイル %3 は既定の設定になりました。</translation>
    </message>
    <message>
        <source>Saving into the file %1 would have made it larger than the program can read, so the file as it was has been moved to %2. The program&apos;s settings were saved in its place, without the other entries the file held.</source>
        <translation>ファイル %1 に保存するとプログラムが読み込める大きさを超えるため、ファイルを元のまま %2 に移動しました。プログラムの設定は元の場所に保存しました。ファイルにあったほかの項目は含まれていません。</translation>
    </message>
    <message>
        <source>The macro file %1 could not be read and was moved to %2. The macro as the editor shows it has been saved in its place.</source>
        <translation>マクロファイル %1 を読み込めなかったため、%2 に移動しました。エディターに表示されているマクロを元の場所に保存しました。</translation>
    </message>
    <message>
        <source>The file %1 that holds the list of profiles could not be read and was moved to %2. The list of profiles as the window shows it has been saved in its place.</source>
        <translation>プロファイルの一覧を保存するファイル %1 を読み込めなかったため、%2 に移動しました。ウィンドウに表示されているプロファイルの一覧を元の場所に保存しました。</translation>
    </message>
    <message>
        <source>The file %1 could not be renamed.</source>
        <translation>ファイル %1 の名前を変更できませんでした。</translation>
    </message>
    <message>
        <source>The settings file %1 could not be used and could not be replaced. The window shows the default settings; the file was left as it is.</source>
        <translation>設定ファイル %1 を使用できず、置き換えることもできませんでした。ウィンドウには既定の設定が表示されています。ファイルはそのまま残してあります。</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) could not be written. The macro was kept because a button there still uses it:</source>
        <translation>
            <numerusform>%n 個のファイルに書き込めませんでした。その中のボタンがまだこのマクロを使っているため、マクロは削除せずに残しました：</numerusform>
        </translation>
    </message>
</context>
</TS>
