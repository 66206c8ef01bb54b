REM zt47－寸法値が離れた垂直寸法線を作図＋
REM #jww
REM #cd
REM #hf
REM #1 追加する寸法の計測点を指示して下さい
REM #2 寸法値を記入する位置を指示して下さい
REM #e
"%~dp0zt47.exe"
