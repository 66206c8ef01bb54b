REM relayer－選択した図形を指定の層・線色へ移し、図形数を記入
REM #jww
REM #cd
REM #h1
REM #1 図形数を記入する位置を指示して下さい
REM #e
"%~dp0relayer.exe"
