@echo off
rem 全部生成：把带有收款二维码的图片拖到本文件的图标上，就为 1 到 5 号设备生成下面一行里
rem 每个金额的海报，保存在桌面的“微信收款码海报文件夹”中。
rem 改金额：右键本文件，选“编辑”，只改下面一行；金额之间用逗号隔开，如 10,20,50,100
set AMOUNTS=10,20,50,100

rem 没有拖入图片时，由 plakora-batch.exe 说明该怎么做。
"%~dp0plakora-batch.exe" --picture "%~1" --devices 1-5 --amounts "%AMOUNTS%"
set CODE=%ERRORLEVEL%
pause
exit /b %CODE%
