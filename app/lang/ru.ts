<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>MacroDialog</name>
    <message>
        <source>Load Macro File</source>
        <translation>Загрузить файл макроса</translation>
    </message>
    <message>
        <source>Macro File(*.MSMACRO)</source>
        <translation>Файлы макросов (*.MSMACRO)</translation>
    </message>
    <message>
        <source>Save Macro File</source>
        <translation>Сохранить файл макроса</translation>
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
        <translation>НАСТРОЙКА ОРУЖИЯ</translation>
    </message>
    <message>
        <source>GUNFILE NAME</source>
        <translation>ИМЯ ФАЙЛА</translation>
    </message>
    <message>
        <source>BULLETS</source>
        <translation>ПАТРОНЫ</translation>
    </message>
    <message>
        <source>DELAY(MS)</source>
        <translation>ПАУЗА (МС)</translation>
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
        <translation>ДА</translation>
    </message>
    <message>
        <source>No</source>
        <translation>НЕТ</translation>
    </message>
</context>
<context>
    <name>MivoMacroSelect</name>
    <message>
        <source>Yes</source>
        <translation>ДА</translation>
    </message>
    <message>
        <source>No</source>
        <translation>НЕТ</translation>
    </message>
</context>
<context>
    <name>MivoMessageBox</name>
    <message>
        <source>Yes</source>
        <translation>ДА</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>No</source>
        <translation>НЕТ</translation>
    </message>
</context>
<context>
    <name>MivoPathLabel</name>
    <message numerus="yes">
        <source>... and %n more</source>
        <translation>
            <numerusform>... и ещё %n файл</numerusform>
            <numerusform>... и ещё %n файла</numerusform>
            <numerusform>... и ещё %n файлов</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MivoPointSpeed</name>
    <message>
        <source>POINTER SPEED</source>
        <translation>СКОРОСТЬ КУРСОРА</translation>
    </message>
    <message>
        <source>SCROLL SPEED</source>
        <translation>СКОРОСТЬ ПРОКРУТКИ</translation>
    </message>
    <message>
        <source>Not available on this desktop</source>
        <translation>Недоступно в этой графической среде</translation>
    </message>
</context>
<context>
    <name>MivoReportRate</name>
    <message>
        <source>125 HZ</source>
        <translation>125 Гц</translation>
    </message>
    <message>
        <source>250 HZ</source>
        <translation>250 Гц</translation>
    </message>
    <message>
        <source>500 HZ</source>
        <translation>500 Гц</translation>
    </message>
    <message>
        <source>1000 HZ</source>
        <translation>1000 Гц</translation>
    </message>
    <message>
        <source>REPORT RATE</source>
        <translation>ЧАСТОТА ОПРОСА</translation>
    </message>
    <message>
        <source>Lift off Distance</source>
        <translation>ВЫСОТА ОТРЫВА</translation>
    </message>
    <message>
        <source>1 mm</source>
        <translation>1 мм</translation>
    </message>
    <message>
        <source>2 mm</source>
        <translation>2 мм</translation>
    </message>
</context>
<context>
    <name>MivoSingleDPI</name>
    <message>
        <source>Link XY</source>
        <translation>СВЯЗАТЬ XY</translation>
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
        <translation>МЫШЬ ВЫКЛ.</translation>
    </message>
    <message>
        <source>&amp;Load Config</source>
        <translation>&amp;Открыть настройки</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Выход</translation>
    </message>
    <message>
        <source>125 HZ</source>
        <translation>125 Гц</translation>
    </message>
    <message>
        <source>250 HZ</source>
        <translation>250 Гц</translation>
    </message>
    <message>
        <source>500 HZ</source>
        <translation>500 Гц</translation>
    </message>
    <message>
        <source>1000 HZ</source>
        <translation>1000 Гц</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>ПРОФИЛЬ</translation>
    </message>
    <message>
        <source>DPI</source>
        <translation>DPI</translation>
    </message>
    <message>
        <source>Load Config File</source>
        <translation>Загрузить файл конфигурации</translation>
    </message>
    <message>
        <source>Config File(*.conf)</source>
        <translation>Файлы конфигурации (*.conf)</translation>
    </message>
    <message>
        <source>Save Config File</source>
        <translation>Сохранить файл конфигурации</translation>
    </message>
    <message>
        <source>Save Profile File</source>
        <translation>Сохранить файл профиля</translation>
    </message>
    <message>
        <source>Profile File(*.prof)</source>
        <translation>Файлы профилей (*.prof)</translation>
    </message>
    <message>
        <source>Load Profile File</source>
        <translation>Загрузить файл профиля</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Warning</source>
        <translation>ВНИМАНИЕ</translation>
    </message>
    <message>
        <source>AT LEAST ONE CLICK FUNCTION TO BE RETAINED.</source>
        <translation>Хотя бы одна кнопка должна сохранить левый клик.</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>ВЕРСИЯ</translation>
    </message>
    <message>
        <source>Press Enter To Apply</source>
        <translation>Нажмите Enter, чтобы применить</translation>
    </message>
    <message>
        <source>NAME</source>
        <translation>ИМЯ</translation>
    </message>
    <message>
        <source>RESET</source>
        <translation>СБРОСИТЬ</translation>
    </message>
    <message>
        <source>ADD</source>
        <translation>ДОБАВИТЬ</translation>
    </message>
    <message>
        <source>DELETE</source>
        <translation>УДАЛИТЬ</translation>
    </message>
    <message>
        <source>COPY</source>
        <translation>КОПИРОВАТЬ</translation>
    </message>
    <message>
        <source>Reset All</source>
        <translation>СБРОСИТЬ ВСЁ</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>ОТМЕНА</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>ПРИМЕНИТЬ</translation>
    </message>
    <message>
        <source>LOAD1</source>
        <translation>ЗАГРУЗИТЬ</translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation>СОХРАНИТЬ</translation>
    </message>
    <message>
        <source>LIGHTING</source>
        <translation>ПОДСВЕТКА</translation>
    </message>
    <message>
        <source>CUSTOMIZE</source>
        <translation>НАЗНАЧЕНИЕ КНОПОК</translation>
    </message>
    <message>
        <source>DPI</source>
        <translation>DPI</translation>
    </message>
    <message>
        <source>MACRO</source>
        <translation>МАКРОС</translation>
    </message>
    <message>
        <source>Firmware Update</source>
        <translation>ОБНОВИТЬ ПРОШИВКУ</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>СВЕРХУ</translation>
    </message>
    <message>
        <source>Side</source>
        <translation>СБОКУ</translation>
    </message>
    <message>
        <source>Dongle Disconnect!</source>
        <translation>Приёмник не подключён!</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>ПРОФИЛЬ</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>РЕЖИМ</translation>
    </message>
    <message>
        <source>The settings file %1 could not be read safely and has been replaced by the default settings. The old file was moved to %2; your profile and macro files are unchanged.</source>
        <translation>Файл настроек %1 не удалось надёжно прочитать, поэтому он заменён настройками по умолчанию. Старый файл перемещён в %2; файлы профилей и макросов не изменены.</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Основные</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>Система</translation>
    </message>
    <message>
        <source>Advance</source>
        <translation>Дополнительно</translation>
    </message>
    <message>
        <source>Media</source>
        <translation>Мультимедиа</translation>
    </message>
    <message>
        <source>Profile Menu</source>
        <translation>Профили</translation>
    </message>
    <message>
        <source>Polling Rate</source>
        <translation>Частота опроса</translation>
    </message>
    <message>
        <source>MACRO SELECT</source>
        <translation>ВЫБОР МАКРОСА</translation>
    </message>
    <message>
        <source>Combo Key</source>
        <translation>СОЧЕТАНИЕ КЛАВИШ</translation>
    </message>
    <message>
        <source>FireKey Setting</source>
        <translation>АВТООГОНЬ</translation>
    </message>
    <message>
        <source>Times:</source>
        <translation>ПОВТОРЫ:</translation>
    </message>
    <message>
        <source>Delay:</source>
        <translation>ПАУЗА (мс):</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Левая кнопка</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Правая кнопка</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>Средняя кнопка</translation>
    </message>
    <message>
        <source>Keyboard Key</source>
        <translation>Клавиша</translation>
    </message>
    <message>
        <source>LOOPS TIME(1-255)</source>
        <translation>ЧИСЛО ПОВТОРОВ (1-255)</translation>
    </message>
    <message>
        <source>REPEAT RUN WHEN KEY DOWN</source>
        <translation>ПОВТОР, ПОКА НАЖАТА</translation>
    </message>
    <message>
        <source>REPEAT RUN UNTILL THE KEY DOWN</source>
        <translation>ПОВТОР ДО СЛЕДУЮЩЕГО НАЖАТИЯ</translation>
    </message>
    <message>
        <source>Single Key</source>
        <translation>ОДНА КЛАВИША</translation>
    </message>
    <message>
        <source>Sniper Setting</source>
        <translation>НАСТРОЙКА СНАЙПЕРА</translation>
    </message>
    <message>
        <source>APPLY</source>
        <translation>ПРИМЕНИТЬ</translation>
    </message>
    <message>
        <source>COLOR</source>
        <translation>ЦВЕТ</translation>
    </message>
    <message>
        <source> MINUTE</source>
        <translation> МИН.</translation>
    </message>
    <message>
        <source>EFFECT</source>
        <translation>ЭФФЕКТ</translation>
    </message>
    <message>
        <source>BRIGHTNESS</source>
        <translation>ЯРКОСТЬ</translation>
    </message>
    <message>
        <source>SPEED</source>
        <translation>СКОРОСТЬ</translation>
    </message>
    <message>
        <source>SLEEP TIME</source>
        <translation>ПЕРЕХОД В СОН</translation>
    </message>
    <message>
        <source>MOVE TO LIGHT OFF</source>
        <translation>ГАСИТЬ ПРИ ДВИЖЕНИИ</translation>
    </message>
    <message>
        <source>ONE OR MORE KEYS HAS NOT BEEN RELEASED.</source>
        <translation>Одна или несколько клавиш не были отпущены.</translation>
    </message>
    <message>
        <source>START</source>
        <translation>ЗАПИСЬ</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>СТОП</translation>
    </message>
    <message>
        <source>NEW</source>
        <translation>СОЗДАТЬ</translation>
    </message>
    <message>
        <source>RECORD DELAYS BETWEEN ACTION</source>
        <translation>ЗАПИСЫВАТЬ ПАУЗЫ МЕЖДУ ДЕЙСТВИЯМИ</translation>
    </message>
    <message>
        <source>INSERT DEFAULT DELAY</source>
        <translation>ВСТАВЛЯТЬ ПАУЗУ ПО УМОЛЧАНИЮ</translation>
    </message>
    <message>
        <source>REPEAT RUN UNTIL THE KEY DOWN</source>
        <translation>ПОВТОР ДО СЛЕДУЮЩЕГО НАЖАТИЯ</translation>
    </message>
    <message>
        <source>MOVE UP</source>
        <translation>ВВЕРХ</translation>
    </message>
    <message>
        <source>MOVE DOWN</source>
        <translation>ВНИЗ</translation>
    </message>
    <message>
        <source>TOP</source>
        <translation>В НАЧАЛО</translation>
    </message>
    <message>
        <source>BOTTOM</source>
        <translation>В КОНЕЦ</translation>
    </message>
    <message>
        <source>CLEAR</source>
        <translation>ОЧИСТИТЬ</translation>
    </message>
    <message>
        <source>EDIT</source>
        <translation>ИЗМЕНИТЬ</translation>
    </message>
    <message>
        <source>MOUSE ACTION</source>
        <translation>ДЕЙСТВ. МЫШИ</translation>
    </message>
    <message>
        <source>MACRO NAME</source>
        <translation>ИМЯ МАКРОСА</translation>
    </message>
    <message>
        <source>CHANGE NAME</source>
        <translation>СМЕНИТЬ ИМЯ</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>ОТМЕНА</translation>
    </message>
    <message>
        <source>IMPORT</source>
        <translation>ИМП.</translation>
    </message>
    <message>
        <source>EXPORT</source>
        <translation>ЭКСП.</translation>
    </message>
    <message>
        <source>BATCH</source>
        <translation>ПАКЕТ</translation>
    </message>
    <message>
        <source>INSERT DELAY</source>
        <translation>ДОБАВИТЬ ПАУЗУ</translation>
    </message>
    <message>
        <source>GUN SET</source>
        <translation>НАСТРОЙКА ОРУЖИЯ</translation>
    </message>
    <message>
        <source>MOUSE COMMAND</source>
        <translation>КОМАНДЫ МЫШИ</translation>
    </message>
    <message>
        <source>LEFT CLICK</source>
        <translation>ЛЕВЫЙ КЛИК</translation>
    </message>
    <message>
        <source>MIDDLE CLICK</source>
        <translation>СРЕДНИЙ КЛИК</translation>
    </message>
    <message>
        <source>RIGHT CLICK</source>
        <translation>ПРАВЫЙ КЛИК</translation>
    </message>
    <message>
        <source>FORWARD</source>
        <translation>ВПЕРЁД</translation>
    </message>
    <message>
        <source>BACKWARD</source>
        <translation>НАЗАД</translation>
    </message>
    <message>
        <source>MOVE LEFT</source>
        <translation>ВЛЕВО</translation>
    </message>
    <message>
        <source>MOVE RIGHT</source>
        <translation>ВПРАВО</translation>
    </message>
    <message>
        <source>PRESS DOWN</source>
        <translation>НАЖАТЬ</translation>
    </message>
    <message>
        <source>BOUNCE UP</source>
        <translation>ОТПУСТИТЬ</translation>
    </message>
    <message>
        <source>KEY</source>
        <translation>КЛАВИША</translation>
    </message>
    <message>
        <source>DELAY</source>
        <translation>ПАУЗА</translation>
    </message>
    <message>
        <source>MOVEMENT</source>
        <translation>НАПРАВЛЕНИЕ</translation>
    </message>
    <message>
        <source>DISTANCE</source>
        <translation>РАССТОЯНИЕ</translation>
    </message>
    <message>
        <source>ACTION</source>
        <translation>ДЕЙСТВИЕ</translation>
    </message>
    <message>
        <source>DELAY(ms)</source>
        <translation>ПАУЗА (мс)</translation>
    </message>
    <message>
        <source>WARNING</source>
        <translation>ВНИМАНИЕ</translation>
    </message>
    <message>
        <source>TOO MANY MACROS TO BE CREATE!</source>
        <translation>Достигнуто наибольшее число макросов!</translation>
    </message>
    <message>
        <source>This name cannot be used for a macro.</source>
        <translation>Это имя нельзя дать макросу.</translation>
    </message>
    <message>
        <source>Please input file name.</source>
        <translation>Введите имя файла.</translation>
    </message>
    <message>
        <source>The file %1 could not be deleted.</source>
        <translation>Не удалось удалить файл %1.</translation>
    </message>
    <message>
        <source>The file %1 is not a macro file.</source>
        <translation>Файл %1 не является файлом макроса.</translation>
    </message>
    <message>
        <source>Macro Exist!</source>
        <translation>Такой макрос уже есть!</translation>
    </message>
    <message>
        <source>Press</source>
        <translation>НАЖАТЬ</translation>
    </message>
    <message>
        <source>Release</source>
        <translation>ОТПУСТИТЬ</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Вперёд</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>SINGLE KEY</source>
        <translation>ОДНА КЛАВИША</translation>
    </message>
    <message>
        <source>COMBO KEY</source>
        <translation>СОЧЕТАНИЕ КЛАВИШ</translation>
    </message>
    <message>
        <source>FIRE KEY</source>
        <translation>АВТООГОНЬ</translation>
    </message>
    <message>
        <source>Button Off</source>
        <translation>Кнопка отключена</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Вырезать</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Вставить</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Выделить всё</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Найти</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Создать</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Печать</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Switch Window</source>
        <translation>Сменить окно</translation>
    </message>
    <message>
        <source>Close Window</source>
        <translation>Закрыть окно</translation>
    </message>
    <message>
        <source>My Computer</source>
        <translation>Мой компьютер</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Выполнить</translation>
    </message>
    <message>
        <source>Show Desktop</source>
        <translation>Показать рабочий стол</translation>
    </message>
    <message>
        <source>Lock PC</source>
        <translation>Заблокировать ПК</translation>
    </message>
    <message>
        <source>Browser Home</source>
        <translation>Браузер: домой</translation>
    </message>
    <message>
        <source>Browser Backward</source>
        <translation>Браузер: назад</translation>
    </message>
    <message>
        <source>Browser Forward</source>
        <translation>Браузер: вперёд</translation>
    </message>
    <message>
        <source>Browser Stop</source>
        <translation>Браузер: стоп</translation>
    </message>
    <message>
        <source>Browser Refresh</source>
        <translation>Браузер: обновить</translation>
    </message>
    <message>
        <source>Browser Search</source>
        <translation>Браузер: поиск</translation>
    </message>
    <message>
        <source>Browser Favorite</source>
        <translation>Браузер: избранное</translation>
    </message>
    <message>
        <source>Mail</source>
        <translation>Почта</translation>
    </message>
    <message>
        <source>Play/Pause</source>
        <translation>Пуск/пауза</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Стоп</translation>
    </message>
    <message>
        <source>Previous Track</source>
        <translation>Предыдущий трек</translation>
    </message>
    <message>
        <source>Next Track</source>
        <translation>Следующий трек</translation>
    </message>
    <message>
        <source>Volume Up</source>
        <translation>Громче</translation>
    </message>
    <message>
        <source>Volume Down</source>
        <translation>Тише</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Без звука</translation>
    </message>
    <message>
        <source>Media Player</source>
        <translation>Медиаплеер</translation>
    </message>
    <message>
        <source>DPI Switch</source>
        <translation>Смена DPI</translation>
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
        <translation>Частота опроса +</translation>
    </message>
    <message>
        <source>Rate -</source>
        <translation>Частота опроса -</translation>
    </message>
    <message>
        <source>Scroll Up</source>
        <translation>Прокрутка вверх</translation>
    </message>
    <message>
        <source>Scroll Down</source>
        <translation>Прокрутка вниз</translation>
    </message>
    <message>
        <source>Led Switch</source>
        <translation>Подсветка вкл./выкл.</translation>
    </message>
    <message>
        <source>SNIPER</source>
        <translation>СНАЙПЕР</translation>
    </message>
    <message>
        <source>Profile +</source>
        <translation>Профиль +</translation>
    </message>
    <message>
        <source>Profile -</source>
        <translation>Профиль -</translation>
    </message>
    <message>
        <source>Profile Switch</source>
        <translation>Смена профиля</translation>
    </message>
    <message>
        <source>Boss Key</source>
        <translation>Кнопка «босс»</translation>
    </message>
    <message>
        <source>Rate Switch</source>
        <translation>Смена частоты опроса</translation>
    </message>
    <message>
        <source>Macro Manager</source>
        <translation>Макрос</translation>
    </message>
    <message>
        <source>LED SWITCH</source>
        <translation>ПОДСВЕТКА ВКЛ./ВЫКЛ.</translation>
    </message>
    <message>
        <source>The file is not match current mouse!</source>
        <translation>Этот файл не подходит к текущей мыши!</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>ВЫКЛ.</translation>
    </message>
    <message>
        <source>FULL LIGHTED</source>
        <translation>ПОСТОЯННЫЙ</translation>
    </message>
    <message>
        <source>BREATHING</source>
        <translation>ДЫХАНИЕ</translation>
    </message>
    <message>
        <source>7 COLOR BREATHING</source>
        <translation>ДЫХАНИЕ 7 ЦВЕТОВ</translation>
    </message>
    <message>
        <source>RAINBOW</source>
        <translation>РАДУГА</translation>
    </message>
    <message>
        <source>FLASH</source>
        <translation>МИГАНИЕ</translation>
    </message>
    <message>
        <source>Horizontal WAVE</source>
        <translation>ГОРИЗОНТАЛЬНАЯ ВОЛНА</translation>
    </message>
    <message>
        <source>Horizontal GO WITHOUT TRACE</source>
        <translation>БЕГУЩИЙ ОГОНЬ (ГОРИЗ.)</translation>
    </message>
    <message>
        <source>Raindrop</source>
        <translation>КАПЛИ ДОЖДЯ</translation>
    </message>
    <message>
        <source>WAVE</source>
        <translation>ВОЛНА</translation>
    </message>
    <message>
        <source>GO WITHOUT TRACE</source>
        <translation>БЕГУЩИЙ ОГОНЬ</translation>
    </message>
    <message>
        <source>REACTIVE</source>
        <translation>РЕАКЦИЯ НА НАЖАТИЕ</translation>
    </message>
    <message>
        <source>yo-yo</source>
        <translation>ЙО-ЙО</translation>
    </message>
    <message>
        <source>Marbles</source>
        <translation>ШАРИКИ</translation>
    </message>
    <message>
        <source>SAVE</source>
        <comment>macro editor</comment>
        <translation>СОХР.</translation>
    </message>
    <message>
        <source>Left</source>
        <comment>fire key</comment>
        <translation>ЛКМ</translation>
    </message>
    <message>
        <source>Right</source>
        <comment>fire key</comment>
        <translation>ПКМ</translation>
    </message>
    <message>
        <source>Middle</source>
        <comment>fire key</comment>
        <translation>СКМ</translation>
    </message>
    <message>
        <source>To update the firmware, please connect to the computer with a cable.</source>
        <translation>Чтобы обновить прошивку, подключите мышь к компьютеру кабелем.</translation>
    </message>
    <message>
        <source>Do you want to upgrade the firmware?</source>
        <translation>Обновить прошивку?</translation>
    </message>
    <message>
        <source>The firmware updater is not installed.</source>
        <translation>Программа обновления прошивки не установлена.</translation>
    </message>
    <message>
        <source>The firmware updater could not be started.</source>
        <translation>Не удалось запустить программу обновления прошивки.</translation>
    </message>
    <message>
        <source>The program is already running.</source>
        <translation>Программа уже запущена.</translation>
    </message>
    <message>
        <source>Mouse is sleeping or not connected.</source>
        <translation>Мышь в спящем режиме или не подключена.</translation>
    </message>
    <message>
        <source>Send data failed, please try again.</source>
        <translation>Не удалось отправить данные. Попробуйте ещё раз.</translation>
    </message>
    <message>
        <source>Are you sure you want reset this profile?</source>
        <translation>Сбросить этот профиль?</translation>
    </message>
    <message>
        <source>Are you sure you want reset all profiles?</source>
        <translation>Сбросить все профили?</translation>
    </message>
    <message>
        <source>Invalid profile name!</source>
        <translation>Недопустимое имя профиля!</translation>
    </message>
    <message>
        <source>The profile list is full!</source>
        <translation>Список профилей заполнен!</translation>
    </message>
    <message>
        <source>Profile Exist!</source>
        <translation>Такой профиль уже есть!</translation>
    </message>
    <message>
        <source>Profile is Already Used!</source>
        <translation>Этот профиль уже используется!</translation>
    </message>
    <message>
        <source>AT LEAST ONE PROFILE TO BE RETAINED.</source>
        <translation>ДОЛЖЕН ОСТАТЬСЯ ХОТЯ БЫ ОДИН ПРОФИЛЬ.</translation>
    </message>
    <message>
        <source>The default Profile cannot be deleted or renamed.</source>
        <translation>Профиль по умолчанию нельзя удалить или переименовать.</translation>
    </message>
    <message>
        <source>Are you sure you want delete this profile?</source>
        <translation>Удалить этот профиль?</translation>
    </message>
    <message>
        <source>The mouse is connected, but this user may not open it. Install the rule %1 once with the commands below, then plug the receiver or the cable in again.</source>
        <translation>Мышь подключена, но этому пользователю нельзя её открыть. Один раз установите правило %1 командами ниже, затем заново подключите приёмник или кабель.</translation>
    </message>
    <message>
        <source>This macro has more than 63 events. Only the first 63 go to the mouse.</source>
        <translation>В этом макросе больше 63 событий. Мышь получит только первые 63.</translation>
    </message>
    <message>
        <source>The profile file %1 could not be used and was moved to %2. The profile has been saved again in its place.</source>
        <translation>Файл профиля %1 не удалось использовать, он перемещён в %2. Профиль заново сохранён на его месте.</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) could not be written:</source>
        <translation>
            <numerusform>Не удалось записать %n файл:</numerusform>
            <numerusform>Не удалось записать %n файла:</numerusform>
            <numerusform>Не удалось записать %n файлов:</numerusform>
        </translation>
    </message>
    <message>
        <source>This macro is assigned to a button. Delete it? Every button that uses it gets its default function.</source>
        <translation>Этот макрос назначен кнопке. Удалить его? Каждая кнопка, которая его использует, получит свою функцию по умолчанию.</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) already exist and were not replaced:</source>
        <translation>
            <numerusform>%n файл уже существует и не был заменён:</numerusform>
            <numerusform>%n файла уже существуют и не были заменены:</numerusform>
            <numerusform>%n файлов уже существуют и не были заменены:</numerusform>
        </translation>
    </message>
    <message>
        <source>The profile file %1 could not be used. The profile %2 shows the default settings.</source>
        <translation>Файл профиля %1 не удалось использовать. Профиль %2 показывает настройки по умолчанию.</translation>
    </message>
    <message>
        <source>The profile file %1 could not be used and was moved to %2. The profile %3 now has the default settings. The DPI stages and button functions, which all profiles share, are the defaults too.</source>
        <translation>Файл профиля %1 не удалось использовать, он перемещён в %2. Теперь у профиля %3 настройки по умолчанию. Ступени DPI и функции кнопок, общие для всех профилей, тоже сброшены к значениям по умолчанию.</translation>
    </message>
    <message>
        <source>The profile file %1 could not be used and was moved to %2. The profile %3 now has the default settings.</source>
        <translation>Файл профиля %1 не удалось использовать, он перемещён в %2. Теперь у профиля %3 настройки по умолчанию.</translation>
    </message>
    <message>
        <source>Saving into the file %1 would have made it larger than the program can read, so the file as it was has been moved to %2. The program&apos;s settings were saved in its place, without the other entries the file held.</source>
        <translation>Сохранение в файл %1 сделало бы его больше, чем программа может прочитать, поэтому файл в прежнем виде перемещён в %2. Настройки программы сохранены на его месте, без остальных записей этого файла.</translation>
    </message>
    <message>
        <source>The macro file %1 could not be read and was moved to %2. The macro as the editor shows it has been saved in its place.</source>
        <translation>Не удалось прочитать файл макроса %1, он перемещён в %2. На его месте сохранён макрос в том виде, в каком его показывает редактор.</translation>
    </message>
    <message>
        <source>The file %1 that holds the list of profiles could not be read and was moved to %2. The list of profiles as the window shows it has been saved in its place.</source>
        <translation>Не удалось прочитать файл %1 со списком профилей, он перемещён в %2. На его месте сохранён список профилей в том виде, в каком его показывает окно.</translation>
    </message>
    <message>
        <source>The file %1 could not be renamed.</source>
        <translation>Не удалось переименовать файл %1.</translation>
    </message>
    <message>
        <source>The settings file %1 could not be used and could not be replaced. The window shows the default settings; the file was left as it is.</source>
        <translation>Файл настроек %1 не удалось использовать и не удалось заменить. В окне показаны настройки по умолчанию; файл оставлен без изменений.</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) could not be written. The macro was kept because a button there still uses it:</source>
        <translation>
            <numerusform>Не удалось записать %n файл. Макрос оставлен, так как кнопка в нём всё ещё его использует:</numerusform>
            <numerusform>Не удалось записать %n файла. Макрос оставлен, так как кнопка в них всё ещё его использует:</numerusform>
            <numerusform>Не удалось записать %n файлов. Макрос оставлен, так как кнопка в них всё ещё его использует:</numerusform>
        </translation>
    </message>
</context>
</TS>
